/*
 * Fills its transform with copies of the item template, one per element, and clears them again
 * when another collection arrives. Both templates live among the same children and are switched
 * off in Awake, so Clear has to skip them.
 */
#include "core/ui/SimpleList.h"

#include "core/ui/SimpleListItem.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/scene/Instantiate.h"

namespace core {

void SimpleList::Awake() {
  if (ListItemTemplate) ListItemTemplate->SetActive(false);
  if (ListDelimiterTemplate) ListDelimiterTemplate->SetActive(false);
}

void SimpleList::SetData(ListData data) {
  if (data == _data) return;
  Clear();
  // Setting a null collection ends with an empty list, because Clear has run and Rebuild returns
  // early.
  _data = std::move(data);
  Rebuild();
}

void SimpleList::Clear() {
  engine::Transform& self = transform();
  // Counting down keeps the remaining indexes valid while children are destroyed inside the loop.
  for (size_t i = self.childCount(); i-- > 0;) {
    engine::GameObject* child = self.GetChild(i)->gameObject();
    if (child == ListItemTemplate.Get() || child == ListDelimiterTemplate.Get()) continue;
    engine::Object::DestroyImmediate(child);
  }
}

void SimpleList::Rebuild() {
  if (!_data) return;
  if (!ListItemTemplate) {
    engine::Log::Warning("SimpleList: no ListItemTemplate on " + name());
    return;
  }
  const size_t count = _data->size();
  for (size_t i = 0; i < count; ++i) {
    engine::GameObject* item = engine::Instantiate(ListItemTemplate.Get(), &transform());
    if (!item) return;
    if (auto* shown = item->GetComponent<SimpleListItem>()) shown->SetData((*_data)[i]);
    // Still needed after SetData, which returns before activating anything when the element is
    // null like the item's initial Data.
    item->SetActive(true);
    // Three elements get two delimiters, none after the last.
    if (ListDelimiterTemplate && i + 1 < count)
      if (engine::GameObject* delimiter = engine::Instantiate(ListDelimiterTemplate.Get(), &transform()))
        delimiter->SetActive(true);
  }
}

}  // namespace core
