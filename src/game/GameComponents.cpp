#include "game/GameComponents.h"

#include "core/CoreComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/managers/GameManagerComponents.h"
#include "game/ui/GameUiComponents.h"

namespace game {

void RegisterGameComponents() {
  core::RegisterCoreComponents();
  // One line per game registration function.
  RegisterGameManagerComponents();
  RegisterGameUiComponents();
}

}  // namespace game
