#include "game/level/bots/BotStuckMeter.h"

namespace game {

void BotStuckMeter::Step(const engine::Vector3& position, bool tryingToMove, float dt) {
  if (!tryingToMove) {
    _inWindow = false;
    return;
  }
  _tryingTime += dt;
  if (!_inWindow) {
    // The step's own movement started before this position was seen; the window begins here.
    _inWindow = true;
    _windowStart = position;
    _windowTime = 0;
    return;
  }
  _windowTime += dt;
  if (_windowTime + 1e-4f < WINDOW) return;
  const engine::Vector2 moved(position.x - _windowStart.x, position.z - _windowStart.z);
  if (glm::length(moved) < MIN_PROGRESS) _stuckTime += _windowTime;
  _windowStart = position;
  _windowTime = 0;
}

void BotStuckMeter::Reset() { *this = BotStuckMeter(); }

}  // namespace game
