/*
 * Grows, widens and compares boxes by their corners. The comparisons are inclusive, so boxes that
 * share a face overlap and a box contains itself.
 */
#pragma once
#include <algorithm>

#include "engine/math/Math.h"

namespace engine {

// Axis-aligned box in world space.
struct NavBounds {
  // A default box is the point at the origin, not an empty box: start from a first item before
  // calling Encapsulate, or the origin is included.
  Vector3 Min{0};
  Vector3 Max{0};

  void Encapsulate(const Vector3& p) {
    Min = glm::min(Min, p);
    Max = glm::max(Max, p);
  }
  void Encapsulate(const NavBounds& b) {
    Min = glm::min(Min, b.Min);
    Max = glm::max(Max, b.Max);
  }
  NavBounds Expanded(float xz) const { return {Min - Vector3{xz, 0, xz}, Max + Vector3{xz, 0, xz}}; }
  // Overlap seen from above; touching counts.
  bool OverlapsXZ(const NavBounds& b) const {
    return Min.x <= b.Max.x && b.Min.x <= Max.x && Min.z <= b.Max.z && b.Min.z <= Max.z;
  }
  bool Overlaps(const NavBounds& b) const { return OverlapsXZ(b) && Min.y <= b.Max.y && b.Min.y <= Max.y; }
  bool ContainsXZ(const NavBounds& b) const {
    return Min.x <= b.Min.x && b.Max.x <= Max.x && Min.z <= b.Min.z && b.Max.z <= Max.z;
  }
};

}  // namespace engine
