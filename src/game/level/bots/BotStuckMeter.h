#pragma once
#include "engine/math/Math.h"

namespace game {

// Measures how long a bot that is trying to move gets nowhere. Trying time is cut into windows of
// WINDOW seconds; a window in which the bot ends less than MIN_PROGRESS (horizontally) from where
// it began counts whole as stuck. Walking on the spot, pushing into a wall and circling a corner
// all count; standing still on purpose does not, and a pause starts a new window.
class BotStuckMeter {
 public:
  static constexpr float WINDOW = 1.f;
  static constexpr float MIN_PROGRESS = 0.5f;

  // One physics step of `dt` seconds ending at `position`.
  void Step(const engine::Vector3& position, bool tryingToMove, float dt);
  void Reset();

  float StuckTime() const { return _stuckTime; }
  float TryingTime() const { return _tryingTime; }

 private:
  float _stuckTime = 0;
  float _tryingTime = 0;
  float _windowTime = 0;
  bool _inWindow = false;
  engine::Vector3 _windowStart{0.f};
};

}  // namespace game
