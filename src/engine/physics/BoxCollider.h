#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  const Vector3& size() const { return _size; }  // full edge lengths, local units
  void SetSize(const Vector3& size);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

 private:
  Vector3 _size{1.f};
};

}  // namespace engine
