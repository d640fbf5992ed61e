/*
 * Pins down when component hooks run and when objects, components and scenes come and go.
 * GameObject::Create takes no world, so each test relies on the World held by the fixture.
 * Recorder writes hook calls to a shared list in the order they arrive, Counter counts updates,
 * and Ref shows whether an object still exists. Adding, enabling or activating acts at once, while
 * Start and the update phases wait for Tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Shared by all recorders so that the order across objects is kept. SetUp empties it, or calls
// from one test would show up in the next.
std::vector<std::string> g_calls;

// Records every lifecycle call with its object's name.
class Recorder : public Component {
 public:
  void Awake() override { g_calls.push_back(name() + ".Awake"); }
  void OnEnable() override { g_calls.push_back(name() + ".OnEnable"); }
  void Start() override { g_calls.push_back(name() + ".Start"); }
  void FixedUpdate() override { g_calls.push_back(name() + ".FixedUpdate"); }
  void Update() override { g_calls.push_back(name() + ".Update"); }
  void LateUpdate() override { g_calls.push_back(name() + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(name() + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(name() + ".OnDestroy"); }
};

class Counter : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  World world;
};

TEST_F(LifecycleTest, FirstFrameRunsHooksInOrder) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Recorder>();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
  g_calls.clear();
  // One tick of 0.02 is expected to run exactly one FixedUpdate.
  world.Tick(0.02f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  go->AddComponent<Recorder>();
  world.Tick(0.02f);
  EXPECT_TRUE(g_calls.empty());
  go->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
}

// A child's own flag stays true when its parent is switched off; only activeInHierarchy changes.
// That is how it comes back by itself with the parent. The counter reads 1 after the second tick,
// which it sat out, and 2 after the third.
TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndStopsTheirUpdates) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", &parent->transform());
  auto* counter = child->AddComponent<Counter>();
  world.Tick(0.02f);
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  world.Tick(0.02f);
  EXPECT_EQ(counter->updates, 1);
  parent->SetActive(true);
  world.Tick(0.02f);
  EXPECT_EQ(counter->updates, 2);
}

TEST_F(LifecycleTest, DisabledComponentSkipsStartUntilEnabled) {
  GameObject* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  r->SetEnabled(false);
  // Awake and OnEnable already ran when the component was added, so they are cleared away here.
  // Start has not run yet and must wait for the first tick in which the component is enabled.
  g_calls.clear();
  world.Tick(0.02f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{}));
  r->SetEnabled(true);
  world.Tick(0.02f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, BuildBatchAwakensAfterTheWholeTreeExists) {
  // Awake of the parent must see the child's component, as when a template is instantiated.
  struct FindsChild : Component {
    bool sawChild = false;
    void Awake() override { sawChild = gameObject()->GetComponentInChildren<Counter>() != nullptr; }
  };
  // Without the batch, Awake would run inside AddComponent, before the child exists. Until
  // EndBuild the objects read as inactive, and only then do the Awake calls run.
  world.BeginBuild();
  GameObject* parent = GameObject::Create("P");
  auto* finder = parent->AddComponent<FindsChild>();
  GameObject* child = GameObject::Create("C", &parent->transform());
  child->AddComponent<Counter>();
  EXPECT_FALSE(parent->activeInHierarchy());
  world.EndBuild();
  EXPECT_TRUE(finder->sawChild);
  EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrame) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Recorder>();
  Ref<GameObject> ref(go);
  world.Tick(0.02f);
  g_calls.clear();
  Object::Destroy(go);
  EXPECT_TRUE(ref);  // still there during this frame
  world.Tick(0.02f);
  EXPECT_FALSE(ref);
  // The doomed object still goes through every phase of the frame, and its OnDisable and OnDestroy
  // come after LateUpdate. Start is missing because it ran in the first tick.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyImmediateRemovesSubtreeAtOnce) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", &parent->transform());
  Ref<Counter> counter(child->AddComponent<Counter>());
  Ref<GameObject> childRef(child);
  Object::DestroyImmediate(parent);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(counter);
  // Only the parent was a root, so removing it leaves the scene empty.
  EXPECT_EQ(world.ActiveScene()->rootCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentInsideUpdateOfAnotherIsSafe) {
  struct Killer : Component {
    Component* victim = nullptr;
    void Update() override {
      if (victim) Object::DestroyImmediate(victim);
      // Cleared so that the second tick does not destroy through a pointer to a component that is
      // already gone.
      victim = nullptr;
    }
  };
  GameObject* go = GameObject::Create("A");
  auto* killer = go->AddComponent<Killer>();
  Ref<Counter> counter(go->AddComponent<Counter>());
  killer->victim = counter.Get();
  // The first tick removes Counter while the update phase is under way; the second shows that the
  // phase still runs without it.
  world.Tick(0.02f);
  world.Tick(0.02f);
  EXPECT_FALSE(counter);
  EXPECT_EQ(go->GetComponent<Counter>(), nullptr);
}

// Plain overrides no hook and was added first. Three ticks must give Counter exactly three
// updates, so whatever happens to Plain's place in the phase, the component behind it is neither
// skipped nor run twice.
TEST_F(LifecycleTest, ComponentWithoutUpdateLeavesThePhase) {
  struct Plain : Component {};
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Plain>();
  auto* counter = go->AddComponent<Counter>();
  for (int i = 0; i < 3; ++i) world.Tick(0.02f);
  EXPECT_EQ(counter->updates, 3);
}

TEST_F(LifecycleTest, SurvivorsOfSceneLoadsKeepTheirObjects) {
  struct Source : SceneSource {
    // A negative index tells the world that the source has no scene of that name.
    int BuildIndexOf(const std::string& n) const override { return n == "Next" ? 0 : -1; }
    void Build(Scene&) override { GameObject::Create("Fresh"); }
  };
  world.SetSceneSource(std::make_shared<Source>());
  GameObject* keep = GameObject::Create("Keep");
  Ref<GameObject> gone(GameObject::Create("Gone"));
  world.DontDestroyOnLoad(keep);
  world.LoadScene("Next");
  world.Tick(0.02f);
  EXPECT_FALSE(gone);
  // The kept object has moved to the persistent scene, which is why the new active scene has Fresh
  // as its single root.
  EXPECT_EQ(keep->scene(), world.PersistentScene());
  ASSERT_EQ(world.ActiveScene()->rootCount(), 1u);
  EXPECT_EQ(world.ActiveScene()->GetRoot(0)->name(), "Fresh");
}

TEST_F(LifecycleTest, SceneUnloadIsReportedBeforeLoad) {
  struct Source : SceneSource {
    int BuildIndexOf(const std::string& n) const override { return n == "Arena" ? 1 : -1; }
    void Build(Scene&) override {}
  };
  world.SetSceneSource(std::make_shared<Source>());
  // Loaded before the listeners are added, so this first load stays out of the recorded order. The
  // scene is then loaded again under the same name, which must still unload the old one first.
  ASSERT_TRUE(world.LoadSceneNow("Arena"));
  std::vector<std::string> order;
  // The listener reads the scene's name, so the scene must still exist while its unloading is
  // reported.
  world.sceneUnloaded.Subscribe([&](Scene* s) { order.push_back("unloaded " + s->name()); });
  world.sceneLoaded.Subscribe([&](Scene* s) { order.push_back("loaded " + s->name()); });
  world.LoadScene("Arena");
  world.Tick(0.02f);
  EXPECT_EQ(order, (std::vector<std::string>{"unloaded Arena", "loaded Arena"}));
  world.LoadScene("Nowhere");  // unknown: logged, the arena stays
  world.Tick(0.02f);
  EXPECT_EQ(world.ActiveScene()->name(), "Arena");
}

TEST_F(LifecycleTest, SetParentKeepsWorldPoseWhenAsked) {
  GameObject* a = GameObject::Create("A");
  a->transform().SetPosition({1, 2, 3});
  a->transform().SetEulerAngles({0, 90, 0});
  GameObject* b = GameObject::Create("B");
  b->transform().SetPosition({5, 0, 0});
  // With true, the local pose is recomputed so that B stays at (5, 0, 0) in the world.
  b->transform().SetParent(&a->transform(), true);
  EXPECT_NEAR(b->transform().position().x, 5, 1e-4);
  EXPECT_NEAR(b->transform().position().z, 0, 1e-4);
  GameObject* c = GameObject::Create("C");
  c->transform().SetLocalPosition({0, 0, 1});
  // With false, the local numbers are kept: (0, 0, 1) turned by the parent becomes (1, 0, 0), and
  // adding (1, 2, 3) gives (2, 2, 3) in the world.
  c->transform().SetParent(&a->transform(), false);
  // +Z local of a parent turned 90 degrees about Y points along +X.
  EXPECT_NEAR(c->transform().position().x, 2, 1e-4);
  EXPECT_NEAR(c->transform().position().z, 3, 1e-4);
  // B and C stopped being roots when they got a parent.
  EXPECT_EQ(world.ActiveScene()->rootCount(), 1u);
}

}  // namespace
