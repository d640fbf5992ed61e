/*
 * SetUp registers the components, empties the shared call list and points Resources at the
 * fixture's own directory, so a test can write a JSON file and instantiate it by path straight
 * away. Probe appends its lifecycle calls to the list behind Calls(), while Mover and Linker hold
 * the kinds of field that JSON fills in. TearDown resets root and cache because both outlive the
 * fixture. A derived SetUp has to call the base version, or none of this happens.
 */
#pragma once
// Shared fixture of the scene-module tests: a world, an assets root in a temp dir that the
// test writes JSON into, a log recorder and a few registered components.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Resources.h"
#include "engine/platform/TempDir.h"

namespace scenetest {

using namespace engine;

// A static inside an inline function is one object for the whole program, so test files that
// include this header share the list, and entries stay until someone clears it.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

struct Mover : Component {
  float Speed = 0;
  int Count = 0;
  bool Flag = false;
  std::string Label;
  Vector3 Offset{0.f};
  std::vector<int> Steps;
};

// Awake notes what it can see: children's components and resolved references.
struct Probe : Component {
  Ref<GameObject> Target;
  // No count can be -1, so this value means that Awake has not run.
  int childMoversAtAwake = -1;
  bool targetAtAwake = false;
  void Awake() override {
    childMoversAtAwake = int(gameObject()->GetComponentsInChildren<Mover>(true).size());
    targetAtAwake = bool(Target);
    Calls().push_back(name() + ".Awake");
  }
  void OnEnable() override { Calls().push_back(name() + ".OnEnable"); }
};

struct Linker : Component {
  Ref<GameObject> Target;
  Ref<Mover> TargetMover;
  std::vector<Ref<GameObject>> Many;
};

inline void RegisterTestComponents() {
  auto& r = ComponentRegistry::Instance();
  // The third argument of Field is the value for a field that JSON leaves out: a Mover built from
  // a template starts with Speed 5, not the 0 of the struct. This function runs in each SetUp, so
  // registering the same name again has to be tolerated.
  r.Register<Mover>("SceneTest.Mover")
      .Field("speed", &Mover::Speed, 5.f)
      .Field("count", &Mover::Count)
      .Field("flag", &Mover::Flag)
      .Field("label", &Mover::Label, std::string("none"))
      .Field("offset", &Mover::Offset)
      .Field("steps", &Mover::Steps);
  r.Register<Probe>("SceneTest.Probe").Field("target", &Probe::Target);
  r.Register<Linker>("SceneTest.Linker")
      .Field("target", &Linker::Target)
      .Field("targetMover", &Linker::TargetMover)
      .Field("many", &Linker::Many);
}

// Every log line written while it lives.
class LogRecorder {
 public:
  LogRecorder() {
    // The sink captures this, so it must be removed before the recorder goes away. Lines are
    // copied because a string_view doesn't own its text.
    _id = Log::AddSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogRecorder() { Log::RemoveSink(_id); }
  std::vector<std::string> lines;

 private:
  int _id;
};

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestComponents();
    Calls().clear();
    Resources::SetRoot(_assets.path());
    Resources::ClearCache();
  }
  void TearDown() override {
    Resources::SetRoot("");
    Resources::ClearCache();
  }

  // Writes <assets>/<path>.json.
  void WriteJson(const std::string& path, const std::string& text) {
    const std::string full = _assets.File(path + ".json");
    // Asset paths may contain folders, such as Prefabs/Sub/Bare, and these must exist before the
    // file can be written.
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    testutil::WriteFile(full, text);
  }
  const std::string& assetsDir() const { return _assets.path(); }

  static GameObject* Child(GameObject* go, size_t i) { return go->transform().GetChild(i)->gameObject(); }
  static std::vector<std::string> ChildNames(GameObject* go) {
    std::vector<std::string> names;
    for (size_t i = 0; i < go->transform().childCount(); ++i) names.push_back(Child(go, i)->name());
    return names;
  }

  // Members are destroyed in reverse order, so world and its objects go before the directory does.
  testutil::TempDir _assets;
  World world;
};

}  // namespace scenetest
