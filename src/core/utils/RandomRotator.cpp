/*
 * Draws three independent quarter-turn counts from 0 to 3 and replaces the object's rotation; 1,
 * 0, 3 gives Euler angles 90, 0, 270.
 */
#include "core/utils/RandomRotator.h"

#include "engine/math/Random.h"
#include "engine/object/Transform.h"

namespace core {

void RandomRotator::Awake() {
  const int a = engine::Random::Range(0, 4);
  const int b = engine::Random::Range(0, 4);
  const int c = engine::Random::Range(0, 4);
  transform().SetRotation(engine::math::Euler(90.f * a, 90.f * b, 90.f * c));
}

}  // namespace core
