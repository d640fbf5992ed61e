#pragma once
#include "engine/math/Math.h"

namespace game {

class Character;

// The headless runs' stand-in for the player's finger: chases the nearest character while it
// holds the bomb, otherwise runs from the nearest carrier, turning away from drops.
class PlayerAutopilot {
 public:
  static void SetEnabled(bool enabled) { _enabled = enabled; }
  static bool IsEnabled() { return _enabled; }
  // The joystick direction for `self` now: screen x is world x, screen y is world z.
  static engine::Vector2 Steer(const Character& self);

 private:
  static constexpr float LOOK_AHEAD = 1.5f;
  static constexpr int TURN_STEPS = 12;
  static bool HasGroundAhead(const engine::Vector3& from, const engine::Vector3& direction);
  static const Character* Nearest(const Character& self, bool carriersOnly);

  static inline bool _enabled = false;
};

}  // namespace game
