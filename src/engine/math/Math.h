#pragma once
// World convention: Y up, +Z forward, +X right (left-handed, as designer data is authored).
// Rotation algebra is handedness-free; only the renderer flips Z when it builds its view matrix.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <algorithm>
#include <cmath>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
  friend bool operator==(const Color&, const Color&) = default;
  static Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

namespace math {

constexpr float PI = 3.14159265358979323846f;
constexpr float DEG2RAD = PI / 180.f;
constexpr float RAD2DEG = 180.f / PI;
constexpr float EPSILON = 1e-5f;

inline const Vector3 kForward{0, 0, 1};
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kRight{1, 0, 0};
inline const Quaternion kIdentity{1, 0, 0, 0};

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline bool Approximately(float a, float b, float eps = EPSILON) { return std::fabs(a - b) <= eps; }
inline float MoveTowards(float cur, float target, float maxDelta) {
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
// Wraps to [0, 360).
inline float Repeat360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0) r += 360.f;
  return r >= 360.f ? 0.f : r;  // -1e-6 + 360 rounds to 360 in float
}
// Shortest signed difference from `a` to `b`, in (-180, 180].
inline float DeltaAngle(float a, float b) {
  float d = Repeat360(b - a);
  return d > 180.f ? d - 360.f : d;
}

// Euler angles in degrees applied Z, then X, then Y (the convention of the designer data).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
// Inverse of Euler: each angle in [0, 360).
Vector3 ToEuler(const Quaternion& q);
// Rotation whose +Z looks along `forward` with `up` as up; identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
Quaternion AngleAxis(float degrees, const Vector3& axis);
float Angle(const Quaternion& a, const Quaternion& b);
// Unsigned angle in degrees between two vectors.
float Angle(const Vector3& a, const Vector3& b);
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 MoveTowards(const Vector3& cur, const Vector3& target, float maxDelta);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
inline Vector3 Normalized(const Vector3& v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vector3{0};
}
inline float Magnitude(const Vector3& v) { return glm::length(v); }
inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

}  // namespace math
}  // namespace engine
