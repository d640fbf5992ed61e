#pragma once
#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace core {

// Keeps its world rotation at its parent's initial local rotation, so it does not turn with the
// parent (labels and shadows under a spinning character).
class LockRotation : public engine::Component {
 protected:
  void Awake() override;
  // After the parent has moved this frame.
  void LateUpdate() override;

 private:
  engine::Quaternion _rotation = engine::math::kIdentity;
};

}  // namespace core
