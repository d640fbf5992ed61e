#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/Math.h"
#include "engine/object/Component.h"

class btCollisionShape;

namespace engine {

class ContactTracker;
class PhysicsBody;
class PhysicsWorld;
class Rigidbody;

// Base of the shapes that take part in physics. A collider on an object with a Rigidbody is part
// of that body (triggers stay separate objects that ride along); without one it is fixed level
// geometry that follows its transform, also when that transform is a child of a moving body (it
// then trails the body by a step). Sizes scale with the transform's lossy scale. Disabling the
// collider or deactivating its object takes it out of the physics world.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  const Vector3& center() const { return _center; }  // local offset of the shape
  void SetCenter(const Vector3& c);
  bool isTrigger() const { return _isTrigger; }  // reports overlaps, takes no contact response
  void SetIsTrigger(bool trigger);
  // The enabled body this collider belongs to, or none.
  Rigidbody* attachedRigidbody() const;
  // Whether queries and contacts see it now.
  bool inPhysics() const { return _body != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Bullet shape at the given lossy scale, centred on the collider's centre.
  virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const = 0;
  // Size fields call this so a live shape is rebuilt.
  void ShapeChanged();
  const PhysicsBody* body() const { return _body; }

 private:
  friend class ContactTracker;
  friend class PhysicsWorld;

  btCollisionShape* Shape(const Vector3& scale);

  Vector3 _center{0.f};
  bool _isTrigger = false;
  PhysicsWorld* _world = nullptr;  // set while the collider is in a physics world
  PhysicsBody* _body = nullptr;    // the Bullet object it is part of
  std::uint32_t _id = 0;           // unique per world, for contact bookkeeping
  std::unique_ptr<btCollisionShape> _shape;
  Vector3 _shapeScale{0.f};
  bool _shapeDirty = false;  // sizes changed since the shape was made
};

}  // namespace engine
