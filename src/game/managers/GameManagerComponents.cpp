/*
 * Ties the name "GM" to the GM class in the component registry.
 */
#include "game/managers/GameManagerComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/managers/GM.h"

namespace game {

void RegisterGameManagerComponents() { engine::ComponentRegistry::Instance().Register<GM>("GM"); }

}  // namespace game
