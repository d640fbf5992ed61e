#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Capsule along the local Y axis.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return _radius; }
  void SetRadius(float radius);
  // Total height, caps included; a height below twice the radius gives a sphere.
  float height() const { return _height; }
  void SetHeight(float height);

 protected:
  // Radius scales with the larger of the X and Z scales, height with the Y scale.
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

 private:
  float _radius = 0.5f;
  float _height = 2.f;
};

}  // namespace engine
