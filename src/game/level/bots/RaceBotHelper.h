#pragma once
#include "engine/math/Math.h"

namespace game {

class Character;

// Steering shared by the bots and by Character::LookAt.
class RaceBotHelper {
 public:
  // Blends the character's moveDirection a quarter of the way toward the flat direction to
  // `target` (all three components, so a stale vertical part decays too).
  static void UpdateMoveDirection(Character& character, const engine::Vector3& target);
};

}  // namespace game
