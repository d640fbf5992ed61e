/*
 * Runs the camera manager against a rig of five virtual cameras and checks which view is live and
 * where the real camera ends up. The manager selects a view by giving it priority 100 and the
 * others 0, and the brain then blends to the highest. It sits on an object that survives scene
 * loads, so each Load rebuilds the rig under the same manager and refreshes the brain pointer. The
 * tests step the world frame by frame, long enough for a blend or damping to finish, or
 * deliberately too short.
 */
#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/camera/ImpulseManager.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "game/managers/SampleSceneCameraManager.h"
#include "support/CodeSceneSource.h"
#include "support/LogCapture.h"

namespace cameramanagertest {

using namespace engine;
using game::SampleSceneCameraManager;

// The arena's camera rig as the designer lays it out: the real camera with its brain, five
// views at the root (the designer's own priorities favour the observer view), and the shaker.
void BuildRig(bool withBrain) {
  GameObject* main = GameObject::Create("Main Camera");
  main->SetTag(Camera::MAIN_CAMERA_TAG);
  main->AddComponent<Camera>();
  if (withBrain) {
    // The one-second blend sets how long the tests must wait: 80 frames of 1/64 s are 1.25 s, so
    // the glide is over by then.
    main->AddComponent<CameraBrain>()->DefaultBlend = {CameraBlendStyle::EaseInOut, 1.f};
    main->AddComponent<ImpulseListener>();
  }
  const struct {
    const char* name;
    int priority;
    Vector3 position;
  } views[] = {{"MainMenuVirtualCamera", 10, {0, 5, -5}},
               {"ShopVirtualCamera", 10, {2, 3, -3}},
               {"PreGameVirtualCamera", 10, {0, 20, -15}},
               {"GameVirtualCamera", 10, {0, 15, -13}},
               {"ObserverVirtualCamera", 50, {0, 25, -20}}};
  // All views share one follow offset and damping, so once they follow the same target they settle
  // at the same place. Without a target each stays at its own position.
  for (const auto& v : views) {
    GameObject* go = GameObject::Create(v.name);
    go->transform().SetPosition(v.position);
    auto* camera = go->AddComponent<VirtualCamera>();
    camera->Priority = v.priority;
    camera->FollowOffset = {0, 15, -13};
    camera->Damping = {1, 1, 1};
  }
  GameObject::Create("ImpulseSource")->AddComponent<ImpulseSource>();
}

class CameraManagerTest : public ::testing::Test {
 protected:
  // 1/64 is exact in binary, so frame times add up without rounding: 64 frames are exactly one
  // second.
  static constexpr float kDt = 1.f / 64.f;

  CameraManagerTest() {
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    // withBrain is read when the scene is loaded, not when it is registered, so a test can change
    // it up to its call of Load.
    source->Add("SampleScene", [this] { BuildRig(withBrain); });
    source->Add("Other");
    world.SetSceneSource(source);
    GameObject* go = GameObject::Create("GameManager");
    // The manager has to outlive the scenes it follows; a reload replaces the rig but not this
    // object.
    world.DontDestroyOnLoad(go);
    manager = go->AddComponent<SampleSceneCameraManager>();
    world.Tick(kDt);  // its first frame: follows scene loads from now on
  }

  // The old brain goes with its scene, so the pointer is fetched again on each load. It is null
  // when the rig was built without one.
  void Load() {
    world.LoadSceneNow("SampleScene");
    brain = Camera::main() ? Camera::main()->GetComponent<CameraBrain>() : nullptr;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kDt);
  }
  // Searches the enabled cameras only and returns null when none matches, so the scene must be
  // loaded before the result is used.
  static VirtualCamera* View(const char* name) {
    for (VirtualCamera* c : VirtualCamera::allEnabled())
      if (c->name() == name) return c;
    return nullptr;
  }
  // The order is fixed as menu, shop, pre-game, game, observer; the expected lists in the tests
  // rely on it.
  static std::vector<int> Priorities() {
    std::vector<int> out;
    for (const char* name : {"MainMenuVirtualCamera", "ShopVirtualCamera", "PreGameVirtualCamera", "GameVirtualCamera",
                             "ObserverVirtualCamera"})
      out.push_back(View(name)->Priority);
    return out;
  }
  Vector3 Shown() const { return Camera::main()->transform().position(); }

  World world;
  bool withBrain = true;
  SampleSceneCameraManager* manager = nullptr;
  CameraBrain* brain = nullptr;
};

// The designer's priorities would put the observer view first with 50. The manager must overrule
// them during the load itself, as the checks before Frames(3) run without a single tick.
TEST_F(CameraManagerTest, SceneOpensOnTheMenuViewWithoutAGlide) {
  Load();
  ASSERT_TRUE(manager->IsInited());
  EXPECT_EQ(manager->MainCamera(), Camera::main());
  EXPECT_EQ(brain->ActiveVirtualCamera(), View("MainMenuVirtualCamera"));
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(Shown(), Vector3(0, 5, -5));
  EXPECT_EQ(Priorities(), (std::vector<int>{100, 0, 0, 0, 0}));
  Frames(3);
  EXPECT_EQ(Shown(), Vector3(0, 5, -5));
}

TEST_F(CameraManagerTest, ShopAndBackReturnsToTheMenuAndReselectingChangesNothing) {
  Load();
  int activations = 0;
  // Subscribed after the load, so the opening activation is not counted: shop and back make two.
  brain->CameraActivated.Subscribe([&](VirtualCamera*, VirtualCamera*) { ++activations; });

  manager->ActivateShopCamera();
  EXPECT_EQ(Priorities(), (std::vector<int>{0, 100, 0, 0, 0}));
  Frames(80);
  EXPECT_EQ(brain->ActiveVirtualCamera(), View("ShopVirtualCamera"));
  EXPECT_EQ(Shown(), Vector3(2, 3, -3));

  manager->ActivateMainMenuCamera();
  Frames(80);
  EXPECT_EQ(brain->ActiveVirtualCamera(), View("MainMenuVirtualCamera"));
  EXPECT_EQ(Shown(), Vector3(0, 5, -5));
  EXPECT_EQ(activations, 2);

  manager->ActivateMainMenuCamera();
  Frames(1);
  EXPECT_EQ(activations, 2);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(Priorities(), (std::vector<int>{100, 0, 0, 0, 0}));
}

// The order of the cases makes each call a real change: the scene opens on the menu, and the menu
// is selected last. One frame is enough because the brain reports the new view as active from the
// start of the blend.
TEST_F(CameraManagerTest, EveryViewIsSelectedByItsOwnCall) {
  Load();
  const struct {
    void (SampleSceneCameraManager::*select)();
    const char* view;
  } cases[] = {{&SampleSceneCameraManager::ActivatePreGameCamera, "PreGameVirtualCamera"},
               {&SampleSceneCameraManager::ActivateGameCamera, "GameVirtualCamera"},
               {&SampleSceneCameraManager::ActivateObserverCamera, "ObserverVirtualCamera"},
               {&SampleSceneCameraManager::ActivateShopCamera, "ShopVirtualCamera"},
               {&SampleSceneCameraManager::ActivateMainMenuCamera, "MainMenuVirtualCamera"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    std::invoke(c.select, manager);  // GCC's UBSan misreads "(manager->*select)()" here
    Frames(1);
    EXPECT_EQ(manager->CurrentVirtualCameraName(), c.view);
    EXPECT_EQ(brain->ActiveVirtualCamera(), View(c.view));
    int top = 0;
    // Adds one for each view at the top priority, so a selection that forgot to lower the previous
    // view would give 2.
    for (int p : Priorities()) top += p == SampleSceneCameraManager::MAX_PRIORITY;
    EXPECT_EQ(top, 1);
  }
}

TEST_F(CameraManagerTest, NewTargetCutsTheObserverViewButTheGameViewGlides) {
  Load();
  GameObject* first = GameObject::Create("First");
  GameObject* second = GameObject::Create("Second");
  second->transform().SetPosition({8, 0, 0});

  manager->SetCameraTarget(first);
  manager->ActivateGameCamera();
  Frames(200);
  EXPECT_NEAR(glm::distance(Shown(), Vector3(0, 15, -13)), 0, 1e-3f);
  manager->SetCameraTarget(second);
  // The target jumped from x = 0 to x = 8. After two frames the damped view must have left 0 but
  // still be short of 7, which rules out both a frozen view and a cut.
  Frames(2);
  EXPECT_GT(Shown().x, 0.1f);  // on its way, damped
  EXPECT_LT(Shown().x, 7.f);
  Frames(400);
  EXPECT_NEAR(Shown().x, 8, 1e-3f);

  manager->ActivateObserverCamera();
  Frames(200);
  ASSERT_EQ(brain->ActiveVirtualCamera(), View("ObserverVirtualCamera"));
  manager->SetCameraTarget(first);
  // A single frame is allowed here, so damping would leave the observer view far from its new
  // place. The first target stands at the origin, which makes that place the follow offset itself.
  Frames(1);
  EXPECT_NEAR(glm::distance(Shown(), Vector3(0, 15, -13)), 0, 1e-4f);
  EXPECT_EQ(manager->CurrentCameraTarget(), first);
}

// Clearing only forgets the current target. The views keep their Follow and LookAt, so the picture
// does not lose its subject.
TEST_F(CameraManagerTest, ClearingTheTargetKeepsWhatTheViewsFollow) {
  Load();
  GameObject* player = GameObject::Create("Player");
  manager->SetCameraTarget(player);
  EXPECT_EQ(manager->CurrentCameraTarget(), player);
  manager->SetCameraTarget(nullptr);
  EXPECT_EQ(manager->CurrentCameraTarget(), nullptr);
  EXPECT_EQ(View("GameVirtualCamera")->Follow.Get(), player);
  EXPECT_EQ(View("ObserverVirtualCamera")->LookAt.Get(), player);
}

TEST_F(CameraManagerTest, PreGameViewAimsAtTheBomb) {
  Load();
  GameObject* bomb = GameObject::Create("Bomb");
  // A null target must be accepted and leave the view following nothing.
  manager->SetPreGameCameraTarget(nullptr);
  EXPECT_FALSE(View("PreGameVirtualCamera")->Follow);
  manager->SetPreGameCameraTarget(&bomb->transform());
  EXPECT_EQ(View("PreGameVirtualCamera")->Follow.Get(), bomb);
  EXPECT_EQ(View("PreGameVirtualCamera")->LookAt.Get(), bomb);
  EXPECT_FALSE(View("GameVirtualCamera")->Follow);
}

TEST_F(CameraManagerTest, EachExplosionShakesOnceDownward) {
  Load();
  Frames(1);
  const Vector3 still = Shown();
  manager->Shake({0, 0, 0});
  ASSERT_EQ(ImpulseManager::Current()->Events().size(), 1u);
  EXPECT_EQ(ImpulseManager::Current()->Events()[0].velocity, Vector3(0, -1, 0));
  Frames(1);
  EXPECT_LT(Shown().y, still.y);
  EXPECT_EQ(Shown().x, still.x);
  // A second explosion adds an event of its own while the first still runs, rather than replacing
  // it.
  manager->Shake({1, 0, 1});
  EXPECT_EQ(ImpulseManager::Current()->Events().size(), 2u);
  // 120 frames are 1.875 s, enough for both impulses to expire. The camera must then be back
  // exactly where it was, so a shake leaves no drift behind.
  Frames(120);
  EXPECT_TRUE(ImpulseManager::Current()->Events().empty());
  EXPECT_EQ(Shown(), still);
}

TEST_F(CameraManagerTest, EveryReloadStartsOnTheMenuViewAgain) {
  Load();
  manager->ActivateObserverCamera();
  Frames(100);
  world.LoadSceneNow("Other");
  EXPECT_FALSE(manager->IsInited());
  manager->ActivateGameCamera();  // nothing of the old scene is touched
  Load();
  EXPECT_EQ(brain->ActiveVirtualCamera(), View("MainMenuVirtualCamera"));
  // The test has added no listener, so the count shows that the new brain was subscribed to once
  // and not again on each load.
  EXPECT_EQ(brain->CameraActivated.ListenerCount(), 1u);
}

TEST_F(CameraManagerTest, SelectionWaitsForTheBrainUnlessForced) {
  withBrain = false;
  // Capturing starts before the load, because the message about the missing brain is logged while
  // the scene is being taken over.
  testsupport::LogCapture log;
  Load();
  EXPECT_TRUE(log.Contains("SampleSceneCameraManager"));
  manager->ActivateShopCamera();
  EXPECT_EQ(Priorities(), (std::vector<int>{10, 10, 10, 10, 50}));  // only remembered
  manager->ActivateCamera("ShopVirtualCamera", true);
  EXPECT_EQ(Priorities(), (std::vector<int>{0, 100, 0, 0, 0}));
  // Nothing is checked after these calls: they only have to run through without a brain or an
  // impulse listener.
  manager->Shake({0, 0, 0});
  manager->SetCameraTarget(GameObject::Create("Player"));
  Frames(2);
}

}  // namespace cameramanagertest
