/*
 * Builds an upright Bullet capsule from a radius and a total height; the setters ignore unchanged
 * or non-finite values and otherwise mark the shape for rebuilding.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {
constexpr float MIN_RADIUS = 1e-4f;
}

void CapsuleCollider::SetRadius(float radius) {
  if (radius == _radius || !std::isfinite(radius)) return;
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (height == _height || !std::isfinite(height)) return;
  _height = height;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale) const {
  const Vector3 s = glm::abs(scale);
  const float r = std::max(std::fabs(_radius) * std::max(s.x, s.z), MIN_RADIUS);
  // At least two radii, so the straight part never goes negative: at scale 1, radius 0.5 and
  // height 2 leave 1, height 0.6 leaves 0.
  const float total = std::max(std::fabs(_height) * s.y, 2 * r);
  // Bullet's capsule height is the straight part between the caps.
  return std::make_unique<btCapsuleShape>(r, total - 2 * r);
}

}  // namespace engine
