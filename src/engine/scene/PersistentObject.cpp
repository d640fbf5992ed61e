/*
 * On waking, hands its object to the current world, or does nothing without one.
 */
#include "engine/scene/PersistentObject.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace engine {

void PersistentObject::Awake() {
  if (World* world = World::Current()) world->DontDestroyOnLoad(gameObject());
}

}  // namespace engine
