#pragma once
#include <cstdint>

#include "engine/camera/ImpulseEnvelope.h"
#include "engine/math/Math.h"

namespace engine {

// One emitted shake: where and when it started, its push and how it fades with time and distance.
struct ImpulseEvent {
  Vector3 position{0.f};
  Vector3 velocity{0, -1, 0};  // direction and strength of the push
  double startTime = 0;        // game seconds
  ImpulseEnvelope envelope;
  float frequency = 12;        // oscillations per second
  float impactRadius = 100;    // full strength within this distance
  float dissipationDistance = 100;  // then fading to nothing over this far
  std::uint32_t seed = 0;

  bool IsExpired(double now) const { return now - startTime >= double(envelope.Duration()); }
  // Displacement of a listener standing at `listener` at game time `now`.
  Vector3 DisplacementAt(const Vector3& listener, double now) const;
  float DistanceFactor(const Vector3& listener) const;
};

}  // namespace engine
