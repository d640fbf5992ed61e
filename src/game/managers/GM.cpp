#include "game/managers/GM.h"

#include "core/constants/Scenes.h"
#include "core/analytics/VelmoIntegrationManager.h"
#include "core/managers/ScenesManager.h"
#include "game/managers/ResultManager.h"
#include "game/managers/SampleSceneBombManager.h"
#include "game/managers/SampleSceneBoosterManager.h"
#include "game/managers/SampleSceneCameraManager.h"
#include "game/managers/SampleSceneManager.h"
#include "game/managers/SampleSceneSoundManager.h"
#include "game/managers/SkinManager.h"
#include "core/managers/SlowMotionManager.h"
#include "core/sound/SoundManager.h"
#include "engine/time/Time.h"

namespace game {

engine::Routine GM::Instantiate() {
  co_await CoreGameManager::Instantiate();

  // Each later manager of the game list takes its place in this order.
  AddManager<core::SoundManager>();
  AddManager<core::VelmoIntegrationManager>();
  AddManager<ResultManager>();
  AddManager<SkinManager>();
  AddManager<core::SlowMotionManager>();
  AddManager<SampleSceneCameraManager>();
  AddManager<SampleSceneBoosterManager>();
  AddManager<SampleSceneBombManager>();
  AddManager<SampleSceneManager>();
  // The interstitials manager takes its place here once it exists.
  AddManager<SampleSceneSoundManager>();

  engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);

  co_await engine::NextFrame{};
  PreloaderSwitch();
}

void GM::PreloaderSwitch() {
  auto* scenes = GetManager<core::ScenesManager>();
  if (scenes->GetCurrentState() == "Preloader") scenes->SwitchToScene(core::Scenes::SAMPLE_SCENE, false);
}

}  // namespace game
