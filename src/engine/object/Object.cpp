/*
 * Forwards both kinds of destruction to the current World; without one the request is dropped.
 */
#include "engine/object/Object.h"

#include "engine/object/World.h"

namespace engine {

void Object::Destroy(Object* obj) {
  if (obj && World::Current()) World::Current()->DestroyLater(obj);
}

void Object::DestroyImmediate(Object* obj) {
  if (obj && World::Current()) World::Current()->DestroyNow(obj);
}

}  // namespace engine
