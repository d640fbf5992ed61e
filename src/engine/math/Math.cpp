/*
 * Builds and takes apart rotations on top of glm, with degrees at the interface and radians
 * inside. Several functions catch near-zero lengths or angles before dividing, so degenerate input
 * gets a fallback result.
 */
#include "engine/math/Math.h"

namespace engine::math {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * DEG2RAD, Normalized(axis));
}

Quaternion Euler(const Vector3& d) {
  return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

Vector3 ToEuler(const Quaternion& q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };
  // For Y * X * Z this element is -sin(x); rounding can push it just past 1, where asin gives NaN.
  const float sx = Clamp(-at(1, 2), -1.f, 1.f);
  float x = std::asin(sx), y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {  // gimbal lock: fold the roll into the yaw
    // Here only one combined angle can be recovered: Euler(90, 30, 10) comes back as about (90,
    // 20, 0).
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0;
  }
  return {Repeat360(x * RAD2DEG), Repeat360(y * RAD2DEG), Repeat360(z * RAD2DEG)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Normalized(forward);
  if (glm::length(f) < 0.5f) return kIdentity;
  Vector3 r = glm::cross(up, f);
  // `up` is parallel to `forward`, so another axis is needed: kUp, or kRight when `f` itself is
  // nearly vertical.
  if (glm::length(r) < 1e-5f) r = glm::cross(std::fabs(f.y) < 0.9f ? kUp : kRight, f);
  r = Normalized(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  // q and -q are the same rotation, hence the fabs above. Angles below roughly 0.16 degrees read
  // as 0, which makes RotateTowards snap to its target.
  return d > 1.f - 1e-6f ? 0.f : 2.f * std::acos(std::min(d, 1.f)) * RAD2DEG;
}

float Angle(const Vector3& a, const Vector3& b) {
  float denom = glm::length(a) * glm::length(b);
  if (denom < 1e-15f) return 0;
  return std::acos(Clamp(glm::dot(a, b) / denom, -1.f, 1.f)) * RAD2DEG;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float unsignedAngle = Angle(from, to);
  float sign = glm::dot(axis, glm::cross(from, to)) < 0 ? -1.f : 1.f;
  return unsignedAngle * sign;
}

Vector3 MoveTowards(const Vector3& cur, const Vector3& target, float maxDelta) {
  Vector3 d = target - cur;
  float len = glm::length(d);
  if (len <= maxDelta || len == 0) return target;
  return cur + d / len * maxDelta;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0) return to;
  return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

}  // namespace engine::math
