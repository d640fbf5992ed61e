#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  const Vector3& size() const { return _size; }  // full edge lengths, local units
  void SetSize(const Vector3& size);
  // The box exactly as physics queries see it, when its body is this box alone, fixed and
  // unrotated: world centre and half extents. False otherwise.
  bool FixedAlignedBox(Vector3& centre, Vector3& half) const;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

 private:
  Vector3 _size{1.f};
};

}  // namespace engine
