/*
 * Turns a box's full edge lengths into a Bullet box shape, and drops unchanged or non-finite sizes
 * before they can cause a rebuild.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {
constexpr float MIN_EXTENT = 1e-4f;  // Bullet needs a little thickness
}

void BoxCollider::SetSize(const Vector3& size) {
  if (size == _size || !bullet::IsFinite(size)) return;
  _size = size;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) const {
  // Bullet takes half extents, and a mirrored scale must not make them negative: size 2 at scale
  // -3 gives 3.
  const Vector3 half = glm::max(glm::abs(_size * scale) * 0.5f, Vector3(MIN_EXTENT));
  return std::make_unique<btBoxShape>(bullet::ToBt(half));
}

}  // namespace engine
