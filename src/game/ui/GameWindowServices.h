#pragma once
// The managers the game's windows talk to, found through the registry.
#include <string>

#include "core/managers/GameManager.h"
#include "core/managers/LocalizationManager.h"
#include "core/ui/UiManager.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"
#include "game/data/GameUserData.h"
#include "game/managers/SampleSceneManager.h"

namespace game::windows {

inline core::GameManager& Registry() { return *core::GameManager::instance(); }
inline core::UiManager& Ui() { return *Registry().GetManager<core::UiManager>(); }
inline GameStaticDataContainer& StaticData() { return *Registry().GetManager<GameStaticDataContainer>(); }
inline GameDynamicDataContainer& DynamicData() { return *Registry().GetManager<GameDynamicDataContainer>(); }
inline GameUserData& God() { return DynamicData().God(); }
inline const GameParamsStaticData& Params() { return StaticData().GameParams; }

// The level the arena plays (1-based), for the menu and the result; the player's next level
// when no arena has set one up.
inline int PlayedLevelNumber() {
  if (Registry().HasManager<SampleSceneManager>())
    if (const int n = Registry().GetManager<SampleSceneManager>()->LevelNumber(); n > 0) return n;
  return God().CurrentLevelIndex() + 1;
}
// Sets the localization parameter "level_number" that the level texts embed.
inline void PublishLevelNumber() {
  Registry().GetManager<core::LocalizationManager>()->SetParameter("level_number", std::to_string(PlayedLevelNumber()));
}

}  // namespace game::windows
