/*
 * Registers three match component types under their template names, of which only BombTag exposes
 * a field, its Renderer.
 */
#include "game/level/MatchComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/level/BombTag.h"
#include "game/level/BoosterController.h"
#include "game/level/TriggerProxy.h"

namespace game {

void RegisterMatchComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  r.Register<BombTag>("BombTag").Field("Renderer", &BombTag::Renderer);
  r.Register<BoosterController>("BoosterController");
  r.Register<TriggerProxy>("TriggerProxy");
}

}  // namespace game
