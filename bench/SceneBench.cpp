// Building objects from designer JSON: one 50-object template, and the arena scene from assets
// with every game component registered. Both run on parsed JSON from the resource cache, as a
// match restart does; the cold variant also reads and parses the files.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/utils/Rotator.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/GameComponents.h"

using namespace engine;
using nlohmann::json;

namespace {

// Counts error lines, so a benchmark of broken data fails instead of timing log output.
class ErrorCount {
 public:
  ErrorCount() : _id(Log::AddSink([this](LogLevel level, std::string_view) { count += level == LogLevel::Error; })) {}
  ~ErrorCount() { Log::RemoveSink(_id); }
  int count = 0;

 private:
  int _id;
};

struct Links : Component {
  Ref<GameObject> Target;
  Ref<core::Rotator> Spinner;
};

// A temporary assets root holding the benchmark's templates.
class BenchAssets {
 public:
  BenchAssets() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "hf-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data())) _dir = tmpl;
  }
  ~BenchAssets() {
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
  }
  void Write(const std::string& path, const json& doc) const {
    const std::filesystem::path full = _dir + "/" + path + ".json";
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full) << doc.dump(2);
  }
  const std::string& dir() const { return _dir; }

 private:
  std::string _dir;
};

json Leaf(int group, int leaf) {
  return {{"name", "Leaf" + std::to_string(leaf)},
          {"position", {leaf * 0.5, 0, group * 0.5}},
          {"rotation", {0, leaf * 15, 0}},
          {"components", {{{"type", "Rotator"}, {"Rotation", {0, 30, 0}}, {"Time", 2}}}}};
}

// Root, 7 groups, 6 leaves per group = 50 objects; each group's last leaf nests a template.
json FiftyObjects() {
  json groups = json::array();
  for (int g = 0; g < 7; ++g) {
    json leaves = json::array();
    for (int l = 0; l < 5; ++l) leaves.push_back(Leaf(g, l));
    leaves.push_back({{"name", "Tag"}, {"template", "Prefabs/Bench/Tag"}, {"position", {0, 2, 0}}});
    groups.push_back({{"name", "Group" + std::to_string(g)},
                      {"layer", 9},
                      {"components", {{{"type", "LookAlongDirection3"}, {"MinVelocity", 0.05}}}},
                      {"children", leaves}});
  }
  return {{"name", "Fifty"},
          {"components", {{{"type", "Bench.Links"}, {"Target", "Group3.Leaf2"}, {"Spinner", "Group6.Tag"}}}},
          {"children", groups}};
}

int CountObjects(GameObject* go) {
  int n = 1;
  for (size_t i = 0; i < go->transform().childCount(); ++i) n += CountObjects(go->transform().GetChild(i)->gameObject());
  return n;
}

void BM_InstantiateFiftyObjectTemplate(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  game::RegisterGameComponents();
  ComponentRegistry::Instance().Register<Links>("Bench.Links").Field("Target", &Links::Target).Field("Spinner", &Links::Spinner);
  BenchAssets assets;
  assets.Write("Prefabs/Bench/Fifty", FiftyObjects());
  assets.Write("Prefabs/Bench/Tag", {{"name", "Tag"}, {"components", {{{"type", "Rotator"}}}}});
  Resources::SetRoot(assets.dir());
  Resources::ClearCache();
  World world;
  ErrorCount errors;

  GameObject* probe = Instantiate("Prefabs/Bench/Fifty");  // parses and caches both files
  if (!probe || CountObjects(probe) != 50 || errors.count > 0 || !probe->GetComponent<Links>()->Spinner) {
    state.SkipWithError("the benchmark template does not build as intended");
    return;
  }
  Object::DestroyImmediate(probe);

  // Only the instantiation is timed; the copy is destroyed and a frame runs (its Starts) between.
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    GameObject* copy = Instantiate("Prefabs/Bench/Fifty");
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    Object::DestroyImmediate(copy);
    world.Tick(1.f / 60.f);
  }
  state.counters["objects"] = 50;
  Resources::SetRoot("");
  Resources::ClearCache();
}
BENCHMARK(BM_InstantiateFiftyObjectTemplate)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LoadSampleScene(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  Log::SetStderrEnabled(false);
  game::RegisterGameComponents();
  Resources::SetRoot("");
  Resources::ClearCache();
  World world;
  world.SetSceneSource(std::make_shared<JsonSceneSource>());
  ErrorCount errors;
  if (!world.LoadSceneNow("SampleScene") || errors.count > 0) {
    state.SkipWithError("SampleScene does not load cleanly");
    return;
  }
  int objects = 0;
  for (GameObject* root : world.ActiveScene()->GetRootGameObjects()) objects += CountObjects(root);

  for (auto _ : state) {
    if (cold) Resources::ClearCache();
    world.LoadSceneNow("SampleScene");  // also tears down the previous copy, as a restart does
  }
  state.counters["objects"] = objects;
}
BENCHMARK(BM_LoadSampleScene)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
