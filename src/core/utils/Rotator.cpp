#include "core/utils/Rotator.h"

#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace core {

void Rotator::Update() {
  if (Time <= 0) return;  // no period, no spin
  transform().Rotate(Rotation * (engine::Time::deltaTime() / Time), engine::Space::Self);
}

}  // namespace core
