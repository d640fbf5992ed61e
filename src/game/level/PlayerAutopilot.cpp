/*
 * Turns the wish to chase or flee another character into a joystick direction that favours
 * headings with floor. Steer picks whom to react to through Nearest, refreshes the floor grid,
 * then ranks evenly spaced headings by the probes GroundAt counts. The grid is shared by all
 * calls, so the refresh has to precede the probing.
 */
#include "game/level/PlayerAutopilot.h"

#include <algorithm>
#include <limits>

#include "engine/physics/Physics.h"
#include "game/level/Character.h"

namespace game {

using engine::Vector3;
namespace math = engine::math;

// Distance includes height, and minDistance itself still qualifies. On a tie the earlier character
// in All() stays; null means nobody fits.
const Character* PlayerAutopilot::Nearest(const Character& self, bool carriersOnly, float minDistance) {
  const Vector3 at = self.transform().position();
  const Character* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Character* other : Character::All()) {
    if (other == &self || (carriersOnly && !other->HasAttachedObject())) continue;
    const float d = math::Distance(other->transform().position(), at);
    if (d >= minDistance && d < bestDistance) {
      bestDistance = d;
      best = other;
    }
  }
  return best;
}

template <size_t N>
int PlayerAutopilot::GroundAt(const Vector3& from, const Vector3& direction, const float (&distances)[N]) {
  // Down to below the floor's level even from the top of a jump.
  const float length = std::max(from.y, 0.f) + 3.f;
  int found = 0;
  for (float d : distances) {
    // Starting one unit up, a character at y = 2 probes from 3 down to -2.
    const Vector3 origin = from + direction * d + math::kUp;
    found += _floor.Usable() ? _floor.RayDownHits(origin, length)
                             : engine::Physics::Raycast(origin, -math::kUp, length, Character::GroundMask,
                                                        engine::QueryTriggerInteraction::Ignore);
  }
  return found;
}

engine::Vector2 PlayerAutopilot::Steer(const Character& self) {
  const bool carrying = self.HasAttachedObject();
  const Character* other = Nearest(self, !carrying, carrying ? MIN_CHASE_DISTANCE : 0.f);
  // If everyone is closer than the minimum, the carrier still chases the nearest instead of
  // standing still.
  if (!other && carrying) other = Nearest(self, false, 0.f);
  if (!other) return engine::Vector2{0.f};
  const Vector3 at = self.transform().position();
  _floor.Refresh(Character::GroundMask);
  Vector3 offset = other->transform().position() - at;
  offset.y = 0;
  const Vector3 want = math::Normalized(carrying ? offset : -offset);
  if (glm::dot(want, want) == 0.f) return engine::Vector2{0.f};
  // Headings with floor all along the next few units first, then the closest to the wish,
  // helped by floor where a jump would come down.
  Vector3 best = want;
  // Below any real count, so the first heading is taken even with no floor anywhere.
  int bestNear = -1;
  float bestScore = -1e9f;
  for (int i = 0; i < HEADINGS; ++i) {
    const Vector3 candidate = math::AngleAxis(360.f * float(i) / HEADINGS, math::kUp) * want;
    const int near = GroundAt(at, candidate, NEAR_PROBES);
    // With equal near counts, a heading 22.5 degrees off with one far hit scores about 0.92 + 0.15
    // = 1.07, beating a straight one with none at 1.
    const float score = glm::dot(candidate, want) + FAR_WEIGHT * float(GroundAt(at, candidate, FAR_PROBES));
    if (near > bestNear || (near == bestNear && score > bestScore)) {
      best = candidate;
      bestNear = near;
      bestScore = score;
    }
  }
  return {best.x, best.z};
}

}  // namespace game
