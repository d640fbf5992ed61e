#include "game/level/bots/RaceBotHelper.h"

#include "engine/object/Transform.h"
#include "game/level/Character.h"

namespace game {

void RaceBotHelper::UpdateMoveDirection(Character& character, const engine::Vector3& target) {
  const engine::Vector3 position = character.transform().position();
  const engine::Vector3 d = engine::math::Normalized({target.x - position.x, 0.f, target.z - position.z});
  character.moveDirection += (d - character.moveDirection) * 0.25f;
}

}  // namespace game
