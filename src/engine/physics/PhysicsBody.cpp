/*
 * Answers lookups on the wrapper of a Bullet object: which collider a child index means, which
 * rigid body is simulated and how fast it met others.
 */
#include "engine/physics/PhysicsBody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/object/GameObject.h"

namespace engine {

PhysicsBody::PhysicsBody() = default;
PhysicsBody::~PhysicsBody() = default;

Collider* PhysicsBody::ColliderAt(int childIndex) const {
  // Colliders are listed in the order their shapes were added to the compound, so the child index
  // is also the list index.
  if (compound && childIndex >= 0 && size_t(childIndex) < colliders.size()) return colliders[size_t(childIndex)];
  return colliders.front();
}

// The cast relies on isSimulated being set only where object was created as a btRigidBody.
btRigidBody* PhysicsBody::simulated() const { return isSimulated ? static_cast<btRigidBody*>(object.get()) : nullptr; }

Vector3 PhysicsBody::ApproachVelocity() const {
  const btRigidBody* rigid = simulated();
  if (!rigid) return Vector3(0.f);
  if (kind == Kind::Dynamic) return velocityBeforeStep;
  const btVector3& v = rigid->getLinearVelocity();
  return Vector3(v.x(), v.y(), v.z());
}

PhysicsBody* PhysicsBody::Of(const btCollisionObject* object) {
  return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

int PhysicsBody::LayerOf(const GameObject& go) {
  const int layer = go.layer();
  return layer >= 0 && layer < 32 ? layer : 0;
}

}  // namespace engine
