/*
 * Keeps a target z angle from the last velocity fast enough to give one, and on each update closes
 * half of the remaining gap by the shorter way round.
 */
#include "core/utils/LookAlongDirection2.h"

#include <cmath>

#include "engine/object/Transform.h"

namespace core {

namespace {
// Signed angle in degrees from (0, 1) to `v`, counter-clockwise positive, in (-180, 180].
float AngleFromUp(float x, float y) {
  const float length = std::sqrt(x * x + y * y);
  const float unsignedAngle = std::acos(engine::math::Clamp(y / length, -1.f, 1.f)) * engine::math::RAD2DEG;
  return -x >= 0 ? unsignedAngle : -unsignedAngle;
}
}  // namespace

void LookAlongDirection2::UpdateVelocity() {
  // Motion purely along z can pass MinVelocity yet has no planar direction, and AngleFromUp would
  // divide by zero.
  const float speed = std::sqrt(_velocity.x * _velocity.x + _velocity.y * _velocity.y);
  if (glm::length(_velocity) >= MinVelocity && speed > 0) _nextAngle = AngleFromUp(_velocity.x, _velocity.y);

  engine::Vector3 euler = transform().eulerAngles();
  if (euler.z == _nextAngle) return;
  // Brings the gap into (-180, 180]: from 350 to 10 degrees it is -340, which becomes 20.
  float difference = std::fmod(_nextAngle - euler.z, 360.f);
  if (difference < 0) difference += 360.f;
  if (difference > 180.f) difference -= 360.f;
  euler.z += difference / 2;
  transform().SetEulerAngles(euler);
}

}  // namespace core
