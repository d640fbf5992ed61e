#pragma once
#include "engine/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One hit of a ray or sphere cast. `collider` is a plain pointer: read it right after the query.
struct RaycastHit {
  Vector3 point{0.f};   // world position of the hit on the collider's surface
  Vector3 normal{0.f};  // surface normal there, unit length, facing the caster
  float distance = 0;   // along the cast from its origin; 0 for a sphere that started overlapping
  Collider* collider = nullptr;

  GameObject* gameObject() const;
  Transform* transform() const;
  Rigidbody* rigidbody() const;  // the body the collider belongs to, or none
};

}  // namespace engine
