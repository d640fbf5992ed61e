#pragma once
#include "engine/math/Math.h"

namespace engine {

// What a view hands the real camera: where it stands, where it looks, how wide it sees.
struct CameraState {
  Vector3 position{0.f};
  Quaternion rotation{1, 0, 0, 0};
  float fieldOfView = 60;  // vertical, degrees

  // Position and field of view in a straight line, rotation along the shorter arc; `t` in 0..1.
  static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
    t = math::Clamp01(t);
    return {a.position + (b.position - a.position) * t, glm::slerp(a.rotation, b.rotation, t),
            a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
  }
};

}  // namespace engine
