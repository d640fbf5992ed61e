/*
 * Builds the game's registry in one routine: the core boot first, then the game's managers one
 * after another, and last the target frame rate.
 */
#include "game/managers/GM.h"

#include "core/analytics/VelmoIntegrationManager.h"
#include "game/managers/FreeMoneyManager.h"
#include "game/managers/ResultManager.h"
#include "game/managers/RewardedManager.h"
#include "game/managers/SampleSceneBombManager.h"
#include "game/managers/SampleSceneBoosterManager.h"
#include "game/managers/SampleSceneCameraManager.h"
#include "game/managers/SampleSceneInterstitialManager.h"
#include "game/managers/SampleSceneManager.h"
#include "game/managers/SampleSceneSoundManager.h"
#include "game/managers/SkinManager.h"
#include "core/managers/SlowMotionManager.h"
#include "core/sound/SoundManager.h"
#include "engine/time/Time.h"

namespace game {

engine::Routine GM::Instantiate() {
  // The game's managers are added only after the core routine has run to its end, so they can
  // count on what it set up.
  co_await CoreGameManager::Instantiate();

  // Each later manager of the game list takes its place in this order.
  AddManager<core::SoundManager>();
  AddManager<core::VelmoIntegrationManager>();
  AddManager<ResultManager>();
  AddManager<SkinManager>();
  AddManager<FreeMoneyManager>();
  AddManager<RewardedManager>();
  AddManager<core::SlowMotionManager>();
  AddManager<SampleSceneCameraManager>();
  AddManager<SampleSceneBoosterManager>();
  AddManager<SampleSceneBombManager>();
  AddManager<SampleSceneManager>();
  AddManager<SampleSceneInterstitialManager>();
  AddManager<SampleSceneSoundManager>();

  engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);

  // The routine ends a frame after the last AddManager, so whoever awaits it goes on later than
  // the frame that added the managers.
  co_await engine::NextFrame{};
}

}  // namespace game
