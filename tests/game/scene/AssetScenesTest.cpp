// The game's own scene files, loaded with every component type the game registers: a typo in a
// type or field name, or a nested template that is not there, shows up here as a log line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/managers/FPSDisplay.h"
#include "core/managers/PerformanceManager.h"
#include "core/managers/QualityManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Input.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/TempDir.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/GameComponents.h"
#include "core/managers/GameManager.h"
#include "game/managers/GM.h"
#include "game/managers/SampleSceneSoundManager.h"
#include "support/LogCapture.h"

namespace {

using engine::LogLevel;

class AssetScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DataDir::SetOverride(_data.path());  // whatever boots must not touch the real player data
    engine::Resources::SetRoot("");
    engine::Resources::ClearCache();
    game::RegisterGameComponents();
    _source = std::make_shared<engine::JsonSceneSource>();
    _world.SetSceneSource(_source);
  }
  void TearDown() override { engine::DataDir::SetOverride(""); }

  static std::vector<std::string> Errors(const testsupport::LogCapture& log) {
    std::vector<std::string> out;
    for (size_t i = 0; i < log.lines.size(); ++i)
      if (log.levels[i] == LogLevel::Error) out.push_back(log.lines[i]);
    return out;
  }

  testutil::TempDir _data;
  engine::World _world;
  std::shared_ptr<engine::JsonSceneSource> _source;
};

TEST_F(AssetScenesTest, EverySceneOfTheBuildListLoadsWithoutErrors) {
  ASSERT_EQ(_source->sceneNames(), (std::vector<std::string>{"Preloader", "SampleScene"}));
  for (const std::string& name : _source->sceneNames()) {
    testsupport::LogCapture log;
    ASSERT_TRUE(_world.LoadSceneNow(name)) << name;
    EXPECT_EQ(Errors(log), std::vector<std::string>{}) << name;
  }
}

TEST_F(AssetScenesTest, PreloaderHoldsTheRegistryObject) {
  ASSERT_TRUE(_world.LoadSceneNow("Preloader"));
  game::GM* gm = game::GM::instance() ? dynamic_cast<game::GM*>(game::GM::instance()) : nullptr;
  ASSERT_TRUE(gm);
  EXPECT_EQ(gm->gameObject()->name(), "GameManager");
  EXPECT_EQ(gm->gameObject()->scene(), _world.PersistentScene());  // it outlives the preloader
}

TEST_F(AssetScenesTest, TheArenaHearsThroughOneListenerThatTheMatchSoundsFind) {
  auto* registry = engine::GameObject::Create("GameManager")->AddComponent<core::GameManager>();
  auto* sounds = registry->AddManager<game::SampleSceneSoundManager>();
  ASSERT_TRUE(_world.LoadSceneNow("SampleScene"));
  _world.Tick(1.f / 60.f);  // the scene managers catch up with the loaded scene
  ASSERT_TRUE(sounds->IsInited());
  ASSERT_TRUE(sounds->Listener());
  size_t listeners = 0;
  for (engine::GameObject* root : _world.ActiveScene()->GetRootGameObjects())
    listeners += root->GetComponentsInChildren<engine::AudioListener>(true).size();
  EXPECT_EQ(listeners, 1u);
}

// The frame-rate and quality services ride on a preloader object of their own: they outlive the
// switch to the arena and adapt there, yet stay out of the registry.
TEST_F(AssetScenesTest, PerformanceServicesOutliveThePreloaderUnregistered) {
  engine::Input::Reset();
  engine::Input::AttachTo(_world);
  ASSERT_TRUE(_world.LoadSceneNow("Preloader"));
  engine::Scene* persistent = _world.PersistentScene();
  core::PerformanceManager* performance = nullptr;
  for (size_t i = 0; i < persistent->rootCount() && !performance; ++i)
    performance = persistent->GetRoot(i)->GetComponent<core::PerformanceManager>();
  ASSERT_NE(performance, nullptr);
  EXPECT_FALSE(game::GM::instance()->HasManager<core::PerformanceManager>());
  const engine::Ref<core::PerformanceManager> kept(performance);

  ASSERT_TRUE(_world.LoadSceneNow("SampleScene"));
  _world.Tick(1.f / 60.f);
  ASSERT_NE(kept.Get(), nullptr);
  EXPECT_NE(performance->qualityManager(), nullptr) << "adaptation runs in the arena";

  for (bool expectShown : {true, false}) {
    engine::Input::QueueKey(engine::KeyCode::F3, true);
    _world.Tick(1.f / 60.f);
    engine::Input::QueueKey(engine::KeyCode::F3, false);
    _world.Tick(1.f / 60.f);
    ASSERT_NE(performance->fpsDisplay(), nullptr);
    EXPECT_EQ(performance->fpsDisplay()->enabled(), expectShown);
  }
  engine::Input::Reset();
  engine::QualitySettings::SetQualityLevel(engine::QualitySettings::DEFAULT_LEVEL);
}

}  // namespace
