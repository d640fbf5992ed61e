/*
 * Connects a collider component to the physics world: enabling adds it, disabling removes it, and
 * a changed centre, trigger flag or size rebuilds its whole object while it is registered. Outside
 * a world the setters only store their values, which the next registration picks up.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::OnEnable() { PhysicsWorld::Current().Add(*this); }

void Collider::OnDisable() {
  if (_world) _world->Remove(*this);
}

void Collider::SetCenter(const Vector3& c) {
  if (c == _center || !bullet::IsFinite(c)) return;
  _center = c;
  if (_world) _world->Rebuild(*gameObject());
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == _isTrigger) return;
  _isTrigger = trigger;
  if (_world) _world->Rebuild(*gameObject());
}

Rigidbody* Collider::attachedRigidbody() const { return _body ? _body->rigidbody : nullptr; }

void Collider::ShapeChanged() {
  _shapeDirty = true;
  if (_world) _world->Rebuild(*gameObject());
}

// Keeps the cached shape until the scale or a size changes. Replacing it frees the old one, so no
// Bullet object may still point at it.
btCollisionShape* Collider::Shape(const Vector3& scale) {
  if (!_shape || _shapeDirty || scale != _shapeScale) {
    _shape = MakeShape(scale);
    _shapeScale = scale;
    _shapeDirty = false;
  }
  return _shape.get();
}

}  // namespace engine
