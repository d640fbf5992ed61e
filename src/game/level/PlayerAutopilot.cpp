#include "game/level/PlayerAutopilot.h"

#include <limits>

#include "engine/physics/Physics.h"
#include "game/level/Character.h"

namespace game {

using engine::Vector3;
namespace math = engine::math;

const Character* PlayerAutopilot::Nearest(const Character& self, bool carriersOnly) {
  const Vector3 at = self.transform().position();
  const Character* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Character* other : Character::All()) {
    if (other == &self || (carriersOnly && !other->HasAttachedObject())) continue;
    const float d = math::Distance(other->transform().position(), at);
    if (d < bestDistance) {
      bestDistance = d;
      best = other;
    }
  }
  return best;
}

bool PlayerAutopilot::HasGroundAhead(const Vector3& from, const Vector3& direction) {
  const Vector3 probe = from + direction * LOOK_AHEAD + math::kUp;
  return engine::Physics::Raycast(probe, -math::kUp, 3.f, Character::GroundMask,
                                  engine::QueryTriggerInteraction::Ignore);
}

engine::Vector2 PlayerAutopilot::Steer(const Character& self) {
  const bool carrying = self.HasAttachedObject();
  const Character* other = Nearest(self, !carrying);
  if (!other) return engine::Vector2{0.f};
  const Vector3 at = self.transform().position();
  Vector3 offset = other->transform().position() - at;
  offset.y = 0;
  Vector3 want = math::Normalized(carrying ? offset : -offset);
  if (glm::dot(want, want) == 0.f) return engine::Vector2{0.f};
  // Fleeing or chasing, never off the floor: turn, alternating sides, until there is ground.
  for (int i = 0; i <= TURN_STEPS; ++i) {
    const float degrees = float((i + 1) / 2) * (180.f / TURN_STEPS) * (i % 2 ? 1.f : -1.f);
    const Vector3 candidate = math::AngleAxis(degrees, math::kUp) * want;
    if (HasGroundAhead(at, candidate)) return {candidate.x, candidate.z};
  }
  return {want.x, want.z};
}

}  // namespace game
