/*
 * Gives window code short accessors to the managers and the player's data. Each one goes through
 * the game manager singleton and returns a reference. Nothing is checked on the way, so callers
 * test HasManager first where a manager may be absent.
 */
#pragma once
// The managers the game's windows talk to, found through the registry.
#include "core/managers/GameManager.h"
#include "core/ui/UiManager.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"
#include "game/data/GameUserData.h"

namespace game::windows {

inline core::GameManager& Registry() { return *core::GameManager::instance(); }
inline core::UiManager& Ui() { return *Registry().GetManager<core::UiManager>(); }
inline GameStaticDataContainer& StaticData() { return *Registry().GetManager<GameStaticDataContainer>(); }
inline GameDynamicDataContainer& DynamicData() { return *Registry().GetManager<GameDynamicDataContainer>(); }
inline GameUserData& God() { return DynamicData().God(); }
inline const GameParamsStaticData& Params() { return StaticData().GameParams; }

}  // namespace game::windows
