/*
 * Looks for a body once, on the object itself before its children, then samples its velocity at
 * each fixed update.
 */
#include "core/utils/RigidBodyVelocityHelper.h"

#include "engine/object/GameObject.h"

namespace core {

void RigidBodyVelocityHelper::Awake() {
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) body = gameObject()->GetComponentInChildren<engine::Rigidbody>(true);
  _body = body;
}

void RigidBodyVelocityHelper::FixedUpdate() {
  if (_body) _prevVelocity = _body->velocity();
}

}  // namespace core
