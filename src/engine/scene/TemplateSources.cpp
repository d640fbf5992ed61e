#include "engine/scene/TemplateSources.h"

#include <algorithm>
#include <unordered_map>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {

namespace {

struct Entry {
  Ref<GameObject> object;  // tells a live entry from one whose address was reused
  TemplateSource source;
};

struct Table {
  std::unordered_map<const GameObject*, Entry> entries;
  size_t sweepAt = 1024;
};

Table& TheTable() {
  static Table table;
  return table;
}

void SweepDead(Table& t) {
  std::erase_if(t.entries, [](const auto& kv) { return !kv.second.object; });
  t.sweepAt = std::max<size_t>(1024, t.entries.size() * 2);
}

}  // namespace

void TemplateSources::Remember(GameObject* go, TemplateSource source) {
  Table& t = TheTable();
  if (t.entries.size() >= t.sweepAt) SweepDead(t);
  t.entries.insert_or_assign(go, Entry{Ref<GameObject>(go), std::move(source)});
}

const TemplateSource* TemplateSources::Find(const GameObject* go) {
  Table& t = TheTable();
  auto it = t.entries.find(go);
  if (it == t.entries.end() || it->second.object.Get() != go) return nullptr;
  return &it->second.source;
}

}  // namespace engine
