#pragma once
#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace engine {

class PhysicsBody;
class PhysicsWorld;

enum class ForceMode {
  Force,           // mass × distance / s², spread over the next step
  Acceleration,    // distance / s², spread over the next step, whatever the mass
  Impulse,         // mass × distance / s, at once
  VelocityChange,  // distance / s, at once, whatever the mass
};

// Makes its object's colliders one simulated body. Dynamic bodies are moved by gravity, forces
// and contacts and write their pose to the transform after each physics step; kinematic bodies
// follow their transform (or MovePosition) and push dynamic ones without being pushed back.
// Pose and velocity calls act on the simulated body at once; the transform shows the result
// after the next step, as it does for MovePosition/MoveRotation.
class Rigidbody : public Component {
 public:
  float mass() const { return _mass; }
  void SetMass(float mass);  // must be above zero; other values are logged and clamped
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return _isKinematic; }
  // Switching to dynamic starts from rest, so a kinematic move leaves no speed behind.
  void SetIsKinematic(bool kinematic);
  bool freezeRotation() const { return _freezeRotation; }  // contacts and forces never turn it
  void SetFreezeRotation(bool freeze);
  float drag() const { return _drag; }  // each step the velocity shrinks by drag × step length
  void SetDrag(float drag);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vector3& w);
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

  // Pose of the object (its origin, not the shape centre) as the simulation holds it.
  Vector3 position() const;
  void SetPosition(const Vector3& p);  // teleport
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);  // teleport
  // Moves through the simulation at the next step: a dynamic body is placed there and contacts
  // push it back out; a kinematic body travels there, pushing what it meets.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  float _mass = 1.f;
  float _drag = 0.f;
  bool _useGravity = true;
  bool _isKinematic = false;
  bool _freezeRotation = false;

  // Kept while no simulated body exists, and handed over when one is made.
  Vector3 _velocity{0.f};
  Vector3 _angularVelocity{0.f};
  Vector3 _force{0.f};  // acceleration to apply over the next step, mass already divided out

  bool _hasMovePosition = false;
  bool _hasMoveRotation = false;
  bool _writeBack = false;  // moved this step: the pose goes to the transform afterwards
  Vector3 _movePosition{0.f};
  Quaternion _moveRotation{1, 0, 0, 0};

  PhysicsWorld* _world = nullptr;  // set while the body is in a physics world
  PhysicsBody* _body = nullptr;    // none while it has no collider
  int _index = -1;                 // in the world's list of bodies
};

}  // namespace engine
