#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/physics/RaycastHit.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Character;

// Target search of a bomb carrier. The buffers are shared by every bot: searches run one after
// another on the main thread and allocate nothing.
class BotHelper {
 public:
  static const int CHARACTER_MASK;
  static constexpr int HIT_BUFFER_SIZE = 10;
  // Characters at or below this height are falling out of the level.
  static constexpr float LOST_HEIGHT = -5.f;

  // Whether a character may not receive the bomb now (it just passed it on).
  using CooldownQuery = std::function<bool(const Character&)>;

  // The eligible character nearest by whole units of radius (1, 2, … up to maxSeekRadius), chosen
  // at random among those the smallest overlapping sphere finds; none when nobody is in reach.
  // Eligible: another character above LOST_HEIGHT, visible and without bomb cooldown.
  static engine::GameObject* FindEnemyForPursuit(engine::Transform* characterObject, float maxSeekRadius);
  static engine::GameObject* FindEnemyForPursuit(engine::Transform* characterObject, float maxSeekRadius,
                                                 const CooldownQuery& hasCooldown);

 private:
  static bool IsEligible(const Character& character, const CooldownQuery& hasCooldown);

  static std::array<engine::RaycastHit, HIT_BUFFER_SIZE> _tempRaycastHits;
  static std::vector<engine::Transform*> _candidates;
};

}  // namespace game
