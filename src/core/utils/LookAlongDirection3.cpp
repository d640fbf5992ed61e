#include "core/utils/LookAlongDirection3.h"

#include "engine/object/Transform.h"

namespace core {

void LookAlongDirection3::UpdateVelocity() {
  const float speed = glm::length(_velocity);
  // A zero velocity has no direction, whatever MinVelocity says.
  if (speed >= MinVelocity && speed > 0) transform().SetForward(_velocity);
}

}  // namespace core
