#include "core/utils/LockRotation.h"

#include "engine/object/Transform.h"

namespace core {

void LockRotation::Awake() {
  const engine::Transform* parent = transform().parent();
  // A root has nothing to turn it: it keeps the rotation it has.
  _rotation = parent ? parent->localRotation() : transform().rotation();
}

void LockRotation::LateUpdate() { transform().SetRotation(_rotation); }

}  // namespace core
