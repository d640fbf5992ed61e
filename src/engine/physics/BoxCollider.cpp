/*
 * Turns a box size into a Bullet shape and can report the resulting box in world space when a
 * single static, unrotated body holds it.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

namespace {
constexpr float MIN_EXTENT = 1e-4f;  // Bullet needs a little thickness
}

void BoxCollider::SetSize(const Vector3& size) {
  if (size == _size || !bullet::IsFinite(size)) return;
  _size = size;
  ShapeChanged();
}

bool BoxCollider::FixedAlignedBox(Vector3& centre, Vector3& half) const {
  const PhysicsBody* body = this->body();
  if (!body || body->kind != PhysicsBody::Kind::Static || body->colliders.size() != 1) return false;
  const btCollisionObject& object = *body->object;
  const btTransform& pose = object.getWorldTransform();
  // The comparison is exact, so even a tiny rotation gives false.
  if (!(pose.getBasis() == btMatrix3x3::getIdentity())) return false;
  const btCollisionShape* shape = object.getCollisionShape();
  if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  centre = bullet::FromBt(pose.getOrigin());
  half = bullet::FromBt(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
  return true;
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) const {
  // Size (2, 0, 1) at scale (1, 1, -3) gives halves (1, 0.0001, 1.5): mirrored scales turn
  // positive and flat sides get the minimum.
  const Vector3 half = glm::max(glm::abs(_size * scale) * 0.5f, Vector3(MIN_EXTENT));
  return std::make_unique<btBoxShape>(bullet::ToBt(half));
}

}  // namespace engine
