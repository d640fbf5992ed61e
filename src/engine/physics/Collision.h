#pragma once
#include <array>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point{0.f};
  Vector3 normal{0.f};  // from the other collider towards this one
  float separation = 0;  // negative while the two shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What OnCollisionEnter receives, seen from the object it is delivered to; "other" is the object
// it touched. Valid only during the call.
struct Collision {
  static constexpr int MAX_CONTACTS = 4;

  Collider* collider = nullptr;  // the other object's collider
  Rigidbody* rigidbody = nullptr;  // the other object's body, or none for level geometry
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Vector3 relativeVelocity{0.f};  // velocity of this object minus the other's
  int contactCount = 0;
  std::array<ContactPoint, MAX_CONTACTS> contacts{};
};

}  // namespace engine
