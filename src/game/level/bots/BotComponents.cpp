/*
 * Ties the template name and two tunable fields to the bot class; the values repeat the
 * initialisers in BotController.h, so change both together.
 */
#include "game/level/bots/BotComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/level/bots/BotController.h"

namespace game {

void RegisterBotComponents() {
  engine::ComponentRegistry::Instance()
      .Register<BotController>("BotController")
      .Field("MaxSeekRadius", &BotController::MaxSeekRadius, 100.f)
      .Field("Difficult", &BotController::Difficult, BotDifficult::Easy);
}

}  // namespace game
