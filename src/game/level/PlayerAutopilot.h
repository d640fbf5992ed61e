#pragma once
#include "engine/math/Math.h"
#include "game/level/FloorGrid.h"

namespace game {

class Character;

// The headless runs' stand-in for the player's finger: chases the nearest character while it
// holds the bomb, otherwise runs from the nearest carrier. It keeps floor under the path a few
// units ahead and prefers headings with floor where a jump would land, since running over any
// edge makes the character jump about eight units out. The probes read the level's cell grid,
// with the answers the rays down would give.
class PlayerAutopilot {
 public:
  static void SetEnabled(bool enabled) { _enabled = enabled; }
  static bool IsEnabled() { return _enabled; }
  // The joystick direction for `self` now: screen x is world x, screen y is world z.
  static engine::Vector2 Steer(const Character& self);

 private:
  static constexpr int HEADINGS = 16;
  static constexpr float NEAR_PROBES[] = {0.6f, 1.2f, 2.f, 3.f};
  static constexpr float FAR_PROBES[] = {5.f, 6.5f, 8.f};
  static constexpr float FAR_WEIGHT = 0.15f;
  // A carrier touching someone who does not take the bomb looks further.
  static constexpr float MIN_CHASE_DISTANCE = 1.f;
  // How many of the probes at `distances` along `direction` find floor.
  template <size_t N>
  static int GroundAt(const engine::Vector3& from, const engine::Vector3& direction, const float (&distances)[N]);
  static const Character* Nearest(const Character& self, bool carriersOnly, float minDistance);

  static inline bool _enabled = false;
  static inline FloorGrid _floor;  // stands in for the probes' rays where it can
};

}  // namespace game
