#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

class btCollisionObject;
class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One Bullet collision object in a physics world and what it stands for: a simulated rigid body
// with its object's solid colliders, or one collider alone (fixed geometry, or a trigger that rides
// along with its object's body).
class PhysicsBody {
 public:
  enum class Kind : std::uint8_t { Static, Kinematic, Dynamic };

  PhysicsBody();
  ~PhysicsBody();

  // The collider a contact or hit refers to, from Bullet's compound child index (-1 when the
  // shape is not a compound).
  Collider* ColliderAt(int childIndex) const;
  btRigidBody* simulated() const;  // the rigid body, when `rigidbody` owns this object
  // Velocity it met others with in the last step: a dynamic body's before the solver stopped
  // it, a kinematic body's travel speed, nothing for fixed geometry.
  Vector3 ApproachVelocity() const;

  static PhysicsBody* Of(const btCollisionObject* object);  // from Bullet's user pointer
  // Layers outside 0-31 count as layer 0.
  static int LayerOf(const GameObject& go);

  std::unique_ptr<btCollisionObject> object;
  std::unique_ptr<btCompoundShape> compound;  // when a body has more than one collider
  std::vector<Collider*> colliders;
  Rigidbody* rigidbody = nullptr;  // the owning body, also for a trigger riding along with it
  GameObject* gameObject = nullptr;
  Kind kind = Kind::Static;
  bool trigger = false;
  bool isSimulated = false;
  bool boundsStale = false;  // teleported since Bullet last computed its bounds
  int layer = 0;
  int index = -1;  // in the world's list
  int moverIndex = -1;  // in the world's list of bodies that are not fixed
  std::uint64_t syncedStamp = 0;  // transform stamp the Bullet pose was last taken from or given to
  Vector3 offset{0.f};  // shape centre from the object's origin, in the object's rotated frame
  Vector3 scale{1.f};   // lossy scale the shapes were built for
  Vector3 velocityBeforeStep{0.f};
};

}  // namespace engine
