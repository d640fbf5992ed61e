// Scenes read from assets/Scenes: the build list, the roots of a scene file, and what a scene
// switch does with objects built from JSON.
#include "SceneTestSupport.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/scene/Scene.h"

using namespace scenetest;

namespace {

// Notes its whole life in Calls(), under its object's name.
struct Witness : Component {
  Ref<GameObject> Other;
  // Stored during Awake because a look at Other after loading could not tell whether it was
  // already set at that moment.
  bool otherAtAwake = false;
  void Awake() override {
    otherAtAwake = bool(Other);
    Calls().push_back(name() + ".Awake");
  }
  void OnDestroy() override { Calls().push_back(name() + ".OnDestroy"); }
};

class JsonSceneTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    ComponentRegistry::Instance().Register<Witness>("SceneTest.Witness").Field("other", &Witness::Other);
    // Gone is listed but gets no file, so a scene can be in the build list and still fail to load.
    // Broken parses but has an object for its roots, and Garbled ends before its brackets are
    // closed.
    WriteJson("Scenes/BuildSettings", R"({"scenes": ["First", "Second", "Gone", "Broken", "Garbled"]})");
    WriteJson("Scenes/First", R"({"name": "First", "roots": [
      {"name": "A", "components": [{"type": "SceneTest.Witness", "other": "C.Leaf"}]},
      {"name": "B", "components": [{"type": "SceneTest.Witness"}]},
      {"name": "C", "children": [{"name": "Leaf"}]}
    ]})");
    WriteJson("Scenes/Second", R"({"name": "Second", "roots": [{"name": "D", "components": [{"type": "SceneTest.Witness"}]}]})");
    WriteJson("Scenes/Broken", R"({"name": "Broken", "roots": {"name": "E"}})");
    WriteJson("Scenes/Garbled", "{\"roots\": [{\"name\": \"E\"}");
  }

  // Listens to the world's scene events, writing them into Calls() between the objects' own.
  void UseJsonScenes() {
    // Called by the tests themselves and not by SetUp, which lets a test rewrite scene files first
    // or use a bare JsonSceneSource without a world switch.
    world.SetSceneSource(std::make_shared<JsonSceneSource>());
    world.sceneUnloaded.Subscribe([](Scene* s) { Calls().push_back("unloaded " + s->name()); });
    world.sceneLoaded.Subscribe([](Scene* s) { Calls().push_back("loaded " + s->name()); });
  }
  std::vector<std::string> RootNames() const {
    std::vector<std::string> names;
    for (GameObject* go : world.ActiveScene()->GetRootGameObjects()) names.push_back(go->name());
    return names;
  }
};

// The index comes from the list alone: Broken has its place, 3, although its file cannot be used.
// A name outside the list gives -1.
TEST_F(JsonSceneTest, BuildIndexIsThePlaceInTheBuildList) {
  JsonSceneSource source;
  EXPECT_EQ(source.BuildIndexOf("First"), 0);
  EXPECT_EQ(source.BuildIndexOf("Broken"), 3);
  EXPECT_EQ(source.BuildIndexOf("Nowhere"), -1);
}

TEST_F(JsonSceneTest, RootsLoadInOrderAndWakeOnceAllExist) {
  UseJsonScenes();
  LogRecorder log;
  ASSERT_TRUE(world.LoadSceneNow("First"));
  EXPECT_EQ(world.ActiveScene()->buildIndex(), 0);
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"A", "B", "C"}));
  // A's path names an object in a later root; it resolves before anything wakes.
  auto* a = world.ActiveScene()->GetRoot(0)->GetComponent<Witness>();
  // The path "C.Leaf" leads to the first child of the third root.
  EXPECT_EQ(a->Other.Get(), Child(world.ActiveScene()->GetRoot(2), 0));
  EXPECT_TRUE(a->otherAtAwake);
  // The scene the world began with is unloaded first, and the loaded event comes after both Awake
  // calls. Root C has no Witness, so it leaves no entry.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"unloaded ", "A.Awake", "B.Awake", "loaded First"}));
  EXPECT_TRUE(log.lines.empty());
}

// B is moved to the persistent scene before the switch, so it is neither destroyed nor listed
// among the new roots; A is destroyed before its scene is reported unloaded.
TEST_F(JsonSceneTest, SwitchReportsTheOldUnloadBeforeTheNewSceneBuildsAndKeepsSurvivors) {
  UseJsonScenes();
  ASSERT_TRUE(world.LoadSceneNow("First"));
  Ref<GameObject> kept(world.ActiveScene()->GetRoot(1));
  world.DontDestroyOnLoad(kept.Get());
  // Drops the entries from loading First, so the comparison below covers the switch alone.
  Calls().clear();

  world.LoadScene("Second");
  world.Tick(0.016f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"A.OnDestroy", "unloaded First", "D.Awake", "loaded Second"}));
  EXPECT_EQ(RootNames(), std::vector<std::string>{"D"});
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->scene(), world.PersistentScene());
}

TEST_F(JsonSceneTest, UnusableSceneFileIsOneLineAndAnEmptyScene) {
  UseJsonScenes();
  // Garbled has 24 characters and lacks its closing brackets, so the parser stops at column 25,
  // just past the end.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Gone", "Scenes/Gone: file not found at " + assetsDir() + "/Scenes/Gone.json"},
      {"Broken", "Scenes/Broken: field \"roots\": expected an array of objects"},
      {"Garbled", "Scenes/Garbled: malformed JSON at line 1, column 25"},
  };
  for (auto& [scene, line] : cases) {
    // Starts each round from a scene with three roots. Otherwise the empty scene left by the
    // previous round would satisfy the root count below by itself.
    ASSERT_TRUE(world.LoadSceneNow("First"));
    Calls().clear();
    LogRecorder log;
    // The load reports success even though the file is unusable: the result is an empty scene
    // under that name, and the problem appears in the log.
    EXPECT_TRUE(world.LoadSceneNow(scene)) << scene;
    EXPECT_EQ(log.lines, std::vector<std::string>{line}) << scene;
    EXPECT_EQ(world.ActiveScene()->rootCount(), 0u) << scene;
    EXPECT_EQ(Calls().back(), "loaded " + scene);  // the switch itself still completes
  }
}

TEST_F(JsonSceneTest, BadRootIsOneLineAndTheOtherRootsLoad) {
  // Replaces the First written in SetUp. Root 0 is a number and is skipped, while A loses just its
  // unknown component and still counts as a root.
  WriteJson("Scenes/First", R"({"roots": [7, {"name": "A", "components": [{"type": "Nope"}]}, {"name": "B"}]})");
  UseJsonScenes();
  LogRecorder log;
  ASSERT_TRUE(world.LoadSceneNow("First"));
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Scenes/First: root 0: expected an object",
                                                 "Scenes/First: unknown component type \"Nope\""}));
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(JsonSceneTest, MissingBuildListMeansNoScenes) {
  std::filesystem::remove(assetsDir() + "/Scenes/BuildSettings.json");
  // Declared before the source so that it also records what the constructor logs.
  LogRecorder log;
  JsonSceneSource source;
  EXPECT_TRUE(source.sceneNames().empty());
  EXPECT_EQ(log.lines, std::vector<std::string>{"Scenes/BuildSettings: file not found at " + assetsDir() +
                                                "/Scenes/BuildSettings.json"});
}

}  // namespace
