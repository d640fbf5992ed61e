/*
 * Builds a Bullet sphere from the radius and the object's scale, and reports a changed radius
 * through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {
constexpr float MIN_RADIUS = 1e-4f;
}

void SphereCollider::SetRadius(float radius) {
  if (radius == _radius || !std::isfinite(radius)) return;
  _radius = radius;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) const {
  const Vector3 s = glm::abs(scale);
  // Signs are dropped and the size kept above zero: radius 0.5 at scale (1,-3,2) gives 1.5.
  const float r = std::max(std::fabs(_radius) * std::max({s.x, s.y, s.z}), MIN_RADIUS);
  return std::make_unique<btSphereShape>(r);
}

}  // namespace engine
