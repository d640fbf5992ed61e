/*
 * Turns a source's settings into an ImpulseEvent and hands it to the current world's manager;
 * without one, nothing is emitted. The settings are copied, so later changes to the source leave
 * running shakes alone.
 */
#include "engine/camera/ImpulseSource.h"

#include "engine/camera/ImpulseManager.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

void ImpulseSource::GenerateImpulse(float force) { GenerateImpulseAt(transform().position(), DefaultVelocity * force); }

void ImpulseSource::GenerateImpulseWithVelocity(const Vector3& velocity) {
  GenerateImpulseAt(transform().position(), velocity);
}

void ImpulseSource::GenerateImpulseAt(const Vector3& position, const Vector3& velocity) {
  ImpulseManager* manager = ImpulseManager::Current();
  if (!manager) return;
  ImpulseEvent e;
  e.position = position;
  // Amplitude applies on top of force: GenerateImpulse(2) with Amplitude 0.5 pushes by exactly
  // DefaultVelocity.
  e.velocity = velocity * Amplitude;
  e.startTime = Time::time();
  e.envelope = Envelope;
  e.frequency = Frequency;
  e.impactRadius = ImpactRadius;
  e.dissipationDistance = DissipationDistance;
  manager->Add(e);
}

}  // namespace engine
