#pragma once
#include "engine/camera/ImpulseEnvelope.h"
#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace engine {

// Emits camera shakes that every ImpulseListener in range feels.
class ImpulseSource : public Component {
 public:
  Vector3 DefaultVelocity{0, -1, 0};
  float Amplitude = 1;   // scales every push
  float Frequency = 12;  // oscillations per second
  ImpulseEnvelope Envelope;
  float ImpactRadius = 100;
  float DissipationDistance = 100;

  // At this object's position, along DefaultVelocity scaled by `force`.
  void GenerateImpulse(float force = 1.f);
  void GenerateImpulseWithVelocity(const Vector3& velocity);
  void GenerateImpulseAt(const Vector3& position, const Vector3& velocity);
};

}  // namespace engine
