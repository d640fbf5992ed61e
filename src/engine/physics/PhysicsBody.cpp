#include "engine/physics/PhysicsBody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/object/GameObject.h"

namespace engine {

PhysicsBody::PhysicsBody() = default;
PhysicsBody::~PhysicsBody() = default;

Collider* PhysicsBody::ColliderAt(int childIndex) const {
  if (compound && childIndex >= 0 && size_t(childIndex) < colliders.size()) return colliders[size_t(childIndex)];
  return colliders.front();
}

btRigidBody* PhysicsBody::simulated() const { return isSimulated ? static_cast<btRigidBody*>(object.get()) : nullptr; }

PhysicsBody* PhysicsBody::Of(const btCollisionObject* object) {
  return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

int PhysicsBody::LayerOf(const GameObject& go) {
  const int layer = go.layer();
  return layer >= 0 && layer < 32 ? layer : 0;
}

}  // namespace engine
