#include "game/managers/GM.h"

#include "core/constants/Scenes.h"
#include "core/managers/ScenesManager.h"
#include "game/managers/ResultManager.h"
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
  AddManager<ResultManager>();
  AddManager<SkinManager>();
  AddManager<core::SlowMotionManager>();
  AddManager<SampleSceneSoundManager>();  // last of the list

  engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);

  co_await engine::NextFrame{};
  PreloaderSwitch();
}

void GM::PreloaderSwitch() {
  auto* scenes = GetManager<core::ScenesManager>();
  if (scenes->GetCurrentState() == "Preloader") scenes->SwitchToScene(core::Scenes::SAMPLE_SCENE, false);
}

}  // namespace game
