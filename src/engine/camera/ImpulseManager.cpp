/*
 * Keeps the running shakes of a world and sums their displacements for a listener. Add stores a
 * seeded copy, and a system run at EndOfFrame drops the expired ones.
 */
#include "engine/camera/ImpulseManager.h"

#include <memory>

#include "engine/camera/CameraNoise.h"
#include "engine/object/World.h"

namespace engine {

ImpulseManager::ImpulseManager(World& world) : _world(&world) {
  // The system captures this, so the manager must stay at its address for as long as the world
  // runs it.
  world.AddSystem(FramePhase::EndOfFrame, [this] { RemoveExpired(_world->time().time); });
}

ImpulseManager* ImpulseManager::Current() {
  World* world = World::Current();
  return world ? &world->Extension<ImpulseManager>() : nullptr;
}

void ImpulseManager::Add(ImpulseEvent event) {
  event.seed = CameraNoise::Hash(0x5EEDu, std::int32_t(++_emitted));
  _events.push_back(event);
}

Vector3 ImpulseManager::DisplacementAt(const Vector3& listener, double now) const {
  Vector3 sum{0.f};
  for (const ImpulseEvent& e : _events) sum += e.DisplacementAt(listener, now);
  return sum;
}

void ImpulseManager::RemoveExpired(double now) {
  std::erase_if(_events, [now](const ImpulseEvent& e) { return e.IsExpired(now); });
}

}  // namespace engine
