#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius() const { return _radius; }
  void SetRadius(float radius);

 protected:
  // The radius grows with the largest axis of the lossy scale.
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

 private:
  float _radius = 0.5f;
};

}  // namespace engine
