/*
 * Keeps a body's settings, velocities and requested moves, and passes them to Bullet in one of two
 * ways. Mass, gravity, kinematic and freeze settings are stored first and then make the world
 * rebuild the object's body, while velocities and wake-ups go straight to the live one. Forces and
 * move targets only gather in fields here for the next step. The pose is read from the transform
 * or the simulation, whichever is newer.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"

namespace engine {

using namespace bullet;

namespace {
constexpr float MIN_MASS = 1e-7f;
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().Add(*this); }

void Rigidbody::OnDisable() {
  if (_world) _world->Remove(*this);
}

// ---------------------------------------------------------------- settings: the body is remade

void Rigidbody::SetMass(float mass) {
  // Written as a negation so that NaN is caught too. Zero, negative, NaN and infinite masses all
  // end as MIN_MASS, so AddForce never divides by zero.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Warning("Rigidbody: mass must be above zero, got " + std::to_string(mass) + " on '" +
                 (gameObject() ? gameObject()->name() : std::string()) + "'");
    mass = std::isfinite(mass) && mass > 0 ? mass : MIN_MASS;
  }
  if (mass == _mass) return;
  _mass = mass;
  if (_world) _world->Rebuild(*gameObject());
}

void Rigidbody::SetUseGravity(bool use) {
  if (use == _useGravity) return;
  _useGravity = use;
  if (_world) _world->Rebuild(*gameObject());
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == _isKinematic) return;
  _isKinematic = kinematic;
  // Cleared before the rebuild, because a new body is handed the stored velocities.
  if (!kinematic) _velocity = _angularVelocity = Vector3(0.f);
  if (_world) _world->Rebuild(*gameObject());
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  if (freeze == _freezeRotation) return;
  _freezeRotation = freeze;
  if (freeze) _angularVelocity = Vector3(0.f);
  if (_world) _world->Rebuild(*gameObject());
}

void Rigidbody::SetDrag(float drag) {
  if (std::isfinite(drag)) _drag = std::max(drag, 0.f);
}

// ---------------------------------------------------------------- velocity

namespace {
// Null for a missing or non-dynamic body, so writers then change only the stored values.
btRigidBody* DynamicBody(PhysicsBody* body) {
  return body && body->kind == PhysicsBody::Kind::Dynamic ? body->simulated() : nullptr;
}
}  // namespace

Vector3 Rigidbody::velocity() const {
  btRigidBody* rigid = _body ? _body->simulated() : nullptr;
  return rigid ? FromBt(rigid->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const Vector3& v) {
  if (!IsFinite(v) || _isKinematic) return;
  _velocity = v;
  if (btRigidBody* rigid = DynamicBody(_body)) {
    rigid->setLinearVelocity(ToBt(v));
    // Bullet does not wake a sleeping body when its velocity is set, so without this it would stay
    // put.
    rigid->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  btRigidBody* rigid = _body ? _body->simulated() : nullptr;
  return rigid ? FromBt(rigid->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (!IsFinite(w) || _isKinematic || _freezeRotation) return;
  _angularVelocity = w;
  if (btRigidBody* rigid = DynamicBody(_body)) {
    rigid->setAngularVelocity(ToBt(w));
    rigid->activate(true);
  }
}

// The first two modes add up until the next step, the last two change the velocity at once. With
// mass 2, a force of 10 adds 5 to the pending acceleration, and an impulse of 10 adds 5 to the
// velocity.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!IsFinite(force) || _isKinematic) return;
  switch (mode) {
    case ForceMode::Force: _force += force / _mass; break;
    case ForceMode::Acceleration: _force += force; break;
    case ForceMode::Impulse: SetVelocity(velocity() + force / _mass); break;
    case ForceMode::VelocityChange: SetVelocity(velocity() + force); break;
  }
}

// ---------------------------------------------------------------- pose

Vector3 Rigidbody::position() const {
  // A stamp newer than the last sync means the transform was moved since, so the simulated pose is
  // stale. Otherwise the object's origin is worked out from Bullet's pose and the shape offset.
  if (!_body || transform().WorldStamp() > _body->syncedStamp) return transform().position();
  Vector3 p;
  Quaternion q;
  ObjectPose(_body->object->getWorldTransform(), _body->offset, p, q);
  return p;
}

Quaternion Rigidbody::rotation() const {
  if (!_body || transform().WorldStamp() > _body->syncedStamp) return transform().rotation();
  Vector3 p;
  Quaternion q;
  ObjectPose(_body->object->getWorldTransform(), _body->offset, p, q);
  return q;
}

void Rigidbody::SetPosition(const Vector3& p) {
  if (!IsFinite(p)) return;
  if (!_world || !_body) {
    transform().SetPosition(p);
    return;
  }
  // Sync first, since rotation() is read afterwards and the teleport must carry the current one
  // along.
  _world->SyncBody(*this);
  _world->Teleport(*this, p, rotation());
}

void Rigidbody::SetRotation(const Quaternion& q) {
  if (!std::isfinite(q.w) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) return;
  if (!_world || !_body) {
    transform().SetRotation(q);
    return;
  }
  _world->SyncBody(*this);
  _world->Teleport(*this, position(), glm::normalize(q));
}

void Rigidbody::MovePosition(const Vector3& p) {
  if (!IsFinite(p)) return;
  // Only noted for the next step; a second call before then replaces the first.
  _movePosition = p;
  _hasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  if (!std::isfinite(q.w) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) return;
  _moveRotation = glm::normalize(q);
  _hasMoveRotation = true;
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* rigid = DynamicBody(_body);
  return rigid && !rigid->isActive();
}

void Rigidbody::WakeUp() {
  if (btRigidBody* rigid = DynamicBody(_body)) rigid->activate(true);
}

}  // namespace engine
