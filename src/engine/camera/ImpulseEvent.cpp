#include "engine/camera/ImpulseEvent.h"

#include <cmath>

#include "engine/camera/CameraNoise.h"

namespace engine {

float ImpulseEvent::DistanceFactor(const Vector3& listener) const {
  const float d = glm::length(listener - position);
  if (d <= impactRadius) return 1.f;
  if (dissipationDistance <= 0) return 0.f;
  return math::Clamp01(1.f - (d - impactRadius) / dissipationDistance);
}

Vector3 ImpulseEvent::DisplacementAt(const Vector3& listener, double now) const {
  const float t = float(now - startTime);
  const float strength = envelope.Value(t) * DistanceFactor(listener);
  if (strength <= 0) return Vector3{0.f};
  // Mostly a swing along the push, starting in its direction; the noise keeps shakes apart.
  const float phase = t * frequency;
  const float wave = 0.75f * std::sin(2.f * math::PI * phase) + 0.25f * CameraNoise::Value(seed, phase);
  return velocity * (strength * wave);
}

}  // namespace engine
