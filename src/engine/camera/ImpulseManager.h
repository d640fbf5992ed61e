#pragma once
#include <cstdint>
#include <vector>

#include "engine/camera/ImpulseEvent.h"

namespace engine {

class World;

// The shakes of one world that are still running. Sources add to it, listeners sum it; spent
// events are dropped at the end of each frame. It lives as long as its world.
class ImpulseManager {
 public:
  // Made by its world on first use (World::Extension); steps itself in the world's frame.
  explicit ImpulseManager(World& world);

  // The manager of the current world, created and hooked into its frame on first use; none
  // without a current world.
  static ImpulseManager* Current();

  // Stamps the event with a seed of its own; shakes numbered the same way shake the same way.
  void Add(ImpulseEvent event);
  // Sum of every running shake felt at `listener` at game time `now`.
  Vector3 DisplacementAt(const Vector3& listener, double now) const;
  const std::vector<ImpulseEvent>& Events() const { return _events; }
  void RemoveExpired(double now);
  void Clear() { _events.clear(); }

 private:
  World* _world;
  std::vector<ImpulseEvent> _events;
  std::uint32_t _emitted = 0;
};

}  // namespace engine
