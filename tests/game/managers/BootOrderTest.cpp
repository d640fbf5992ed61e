/*
 * Boots the game in a small world built in code and checks how the managers come up. A first scene
 * creates the registry object, frames are then ticked by hand, and the tests look at the order of
 * registration, the change to the arena scene once ads are loaded, and the removal of a second
 * registry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ads/AdsManager.h"
#include "core/managers/GameManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFader.h"
#include "engine/sdk/AdMediation.h"
#include "engine/time/Time.h"
#include "game/managers/GM.h"
#include "support/CodeSceneSource.h"

namespace boottest {

using core::GameManager;
using engine::GameObject;

// The first scene holds the registry object, as the shipped "Preloader" does.
class BootTest : public ::testing::Test {
 protected:
  // The scenes must be in the source before the first load. The frame rate is set to -1
  // beforehand, so that a later 60 can only come from the boot.
  BootTest() {
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    source->Add("Preloader", [] { GameObject::Create("GameManager")->AddComponent<game::GM>(); });
    source->Add("SampleScene");
    world.SetSceneSource(source);
    engine::Application::SetTargetFrameRate(-1);
    world.LoadSceneNow("Preloader");
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.f / 60.f);
  }

  std::vector<std::string> RegisteredNames() const {
    std::vector<std::string> names;
    // typeid on the dereferenced pointer gives the concrete class, not the interface, so the names
    // tell the managers apart.
    for (core::IBaseManager* m : GameManager::instance()->Managers()) names.push_back(GameManager::TypeName(typeid(*m)));
    return names;
  }

  engine::World world;
  engine::sdk::AdMediation ads{QuickNetwork()};

  // Static because it runs while the members are still being initialized. The short delays let ads
  // load within a few frames.
  static engine::sdk::AdNetworkSettings QuickNetwork() {
    engine::sdk::AdNetworkSettings network;
    network.InitDelay = 0.05;
    network.LoadDelay = 0.05;
    return network;
  }
};

TEST_F(BootTest, CoreListAtCreationAndGameListOneFrameLater) {
  const std::vector<std::string> core = {
      "core::RoutineHost",
      "core::LocalizationManager",
      "game::GameStaticDataContainer",
      "core::EngineServicesManager",
      "core::AdsManager",
      "core::AnalyticsManager",
      "core::UiManager",
      "core::ChestsManager",
      "game::GameDynamicDataContainer",
      "core::ServerManager",
      "core::ScenesManager",
      "core::VibroManager",
      "core::RateUsManager",
      "core::AdsDisablerManager",
      "core::PrivacyManager",
      "core::PreloaderSceneManager",
  };
  // Compared as an ordered list and before any frame has run: loading the scene alone must
  // register these, in this order.
  EXPECT_EQ(RegisteredNames(), core);
  EXPECT_NE(engine::Application::targetFrameRate(), 60);

  Frames(2);
  // Starts from the core list, so the game's managers must come after it and leave its order
  // unchanged.
  std::vector<std::string> all = core;
  for (const char* name : {"core::SoundManager", "core::VelmoIntegrationManager", "game::ResultManager",
                           "game::SkinManager", "game::FreeMoneyManager", "game::RewardedManager",
                           "core::SlowMotionManager", "game::SampleSceneCameraManager",
                           "game::SampleSceneBoosterManager", "game::SampleSceneBombManager", "game::SampleSceneManager",
                           "game::SampleSceneInterstitialManager", "game::SampleSceneSoundManager"})
    all.push_back(name);
  EXPECT_EQ(RegisteredNames(), all);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

TEST_F(BootTest, PreloaderHandsOverToTheArenaOnceItsAdsAreLoaded) {
  // The house network of the fixture loads in 0.1 s; the shipped wait is far longer.
  for (int i = 0; i < 120 && world.ActiveScene()->name() != "SampleScene"; ++i) Frames(1);
  EXPECT_EQ(world.ActiveScene()->name(), "SampleScene");
  // The registry is asked after the change of scene, so it and its ads manager must have outlived
  // the first one.
  EXPECT_TRUE(GameManager::instance()->GetManager<core::AdsManager>()->RewardedLoaded());
}

TEST_F(BootTest, DuplicateRegistryInAReloadedSceneRemovesItselfAndKeepsTheFirst) {
  // Enough frames for both lists to be registered. Counted earlier, the number could grow by
  // itself and be blamed on the duplicate.
  Frames(3);
  GameManager* first = GameManager::instance();
  const size_t managers = first->Managers().size();

  auto* duplicate = GameObject::Create("GameManager")->AddComponent<game::GM>();
  // The reference turns false once its object is destroyed, which the raw pointer could not show.
  engine::Ref<game::GM> duplicateRef(duplicate);
  Frames(2);
  EXPECT_FALSE(duplicateRef);
  EXPECT_EQ(GameManager::instance(), first);
  // The duplicate must neither add its managers to the first registry nor take any away as it
  // goes.
  EXPECT_EQ(first->Managers().size(), managers);
}

}  // namespace boottest
