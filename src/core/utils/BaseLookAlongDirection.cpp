#include "core/utils/BaseLookAlongDirection.h"

#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace core {

void BaseLookAlongDirection::OnEnable() {
  // Motion is measured from here: a stale position (or the origin, on the first activation)
  // would read as a jump and snap the object round.
  _previousPosition = transform().position();
  Measure();
}

void BaseLookAlongDirection::FixedUpdate() { Measure(); }

void BaseLookAlongDirection::Measure() {
  const engine::Vector3 position = transform().position();
  const float step = engine::Time::fixedDeltaTime();
  _velocity = step > 0 ? (position - _previousPosition) / step : engine::Vector3{0.f};
  _previousPosition = position;
  UpdateVelocity();
}

}  // namespace core
