// Building objects from an arbitrary template file: never crashes, whatever the nesting (of
// JSON, of children, of templates naming templates), and never builds a tree deeper than the
// builder allows.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TemplateBuilder.h"

namespace {

using namespace engine;

void Check(bool holds) {
  if (!holds) std::abort();
}

// One field of every kind the codecs read.
struct Every : Component {
  float Speed = 0;
  int Count = 0;
  bool Flag = false;
  std::string Label;
  Vector3 Offset{0.f};
  Quaternion Turn = math::kIdentity;
  std::vector<int> Steps;
  std::vector<std::string> Names;
  Ref<GameObject> Target;
  Ref<Every> Peer;
  std::vector<Ref<GameObject>> Many;
};

struct State {
  std::filesystem::path assets;
  World* world = nullptr;
};
State& S() {
  static State s;
  return s;
}

void Write(const std::filesystem::path& file, const void* data, std::size_t size) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), std::streamsize(size));
}

void Write(const std::filesystem::path& file, const std::string& text) { Write(file, text.data(), text.size()); }

int TreeDepth(GameObject* root) {
  int deepest = 0;
  std::vector<std::pair<Transform*, int>> open{{&root->transform(), 1}};
  while (!open.empty()) {
    auto [t, depth] = open.back();
    open.pop_back();
    deepest = std::max(deepest, depth);
    for (size_t i = 0; i < t->childCount(); ++i) open.emplace_back(t->GetChild(i), depth + 1);
  }
  return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetStderrEnabled(false);
  ComponentRegistry::Instance()
      .Register<Every>("Fuzz.Every")
      .Field("speed", &Every::Speed, 5.f)
      .Field("count", &Every::Count)
      .Field("flag", &Every::Flag)
      .Field("label", &Every::Label, std::string("none"))
      .Field("offset", &Every::Offset)
      .Field("turn", &Every::Turn)
      .Field("steps", &Every::Steps)
      .Field("names", &Every::Names)
      .Field("target", &Every::Target)
      .Field("peer", &Every::Peer)
      .Field("many", &Every::Many);
  const char* shm = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  S().assets = std::filesystem::path(shm) / ("hf-template-fuzz-" + std::to_string(::getpid()));
  // Templates the input may name: one with children and a component, and a chain of files that
  // each nest the next, longer than the builder allows.
  Write(S().assets / "Prefabs/Inner.json",
        R"({"name": "Inner", "components": [{"type": "Fuzz.Every", "target": "Kid"}],
            "children": [{"name": "Kid", "children": [{"template": "Prefabs/Chain/0"}]}]})");
  for (int i = 0; i < 40; ++i)
    Write(S().assets / ("Prefabs/Chain/" + std::to_string(i) + ".json"),
          R"({"children": [{"template": "Prefabs/Chain/)" + std::to_string(i + 1) + R"("}]})");
  Resources::SetRoot(S().assets.string());
  S().world = new World();
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(S().assets, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Write(S().assets / "Prefabs/Fuzz.json", data, size);
  Resources::ClearCache();
  GameObject* root = Instantiate("Prefabs/Fuzz");
  if (!root) return 0;
  // Each nested template adds its own root above the builder's object depth.
  Check(TreeDepth(root) <= TemplateBuilder::MAX_OBJECT_DEPTH + 2 * TemplateBuilder::MAX_TEMPLATE_NESTING + 2);
  Object::DestroyImmediate(root);
  return 0;
}
