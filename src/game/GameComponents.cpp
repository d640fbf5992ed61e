/*
 * Gathers the registration of component types behind a single call, which runs the core
 * registration first and then one function for each of the game's own groups of components.
 */
#include "game/GameComponents.h"

#include "core/CoreComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/level/LevelComponents.h"
#include "game/level/MatchComponents.h"
#include "game/level/bots/BotComponents.h"
#include "game/managers/GameManagerComponents.h"
#include "game/ui/GameUiComponents.h"

namespace game {

void RegisterGameComponents() {
  core::RegisterCoreComponents();
  // One line per game registration function.
  RegisterGameManagerComponents();
  RegisterGameUiComponents();
  RegisterLevelComponents();
  RegisterMatchComponents();
  RegisterBotComponents();
}

}  // namespace game
