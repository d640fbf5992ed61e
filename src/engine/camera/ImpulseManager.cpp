#include "engine/camera/ImpulseManager.h"

#include <memory>

#include "engine/camera/CameraNoise.h"
#include "engine/object/World.h"

namespace engine {

namespace {

struct Registration {
  World* world;
  std::weak_ptr<ImpulseManager> manager;
};

// One manager per world; the world's frame systems own it, so an entry expires with its world
// even when a later world takes the same address.
std::vector<Registration>& Registry() {
  static std::vector<Registration> registry;
  return registry;
}

}  // namespace

ImpulseManager* ImpulseManager::Current() {
  World* world = World::Current();
  if (!world) return nullptr;
  auto& registry = Registry();
  for (auto& r : registry)
    if (r.world == world)
      if (auto m = r.manager.lock()) return m.get();
  std::erase_if(registry, [](const Registration& r) { return r.manager.expired(); });
  auto manager = std::make_shared<ImpulseManager>(*world);
  world->AddSystem(FramePhase::EndOfFrame, [manager] { manager->RemoveExpired(manager->_world->time().time); });
  registry.push_back({world, manager});
  return manager.get();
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
