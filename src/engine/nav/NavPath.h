#pragma once
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class NavPathStatus {
  Invalid,   // no path: an end is off the mesh, or nothing was asked yet
  Partial,   // the target cannot be reached; the path ends at the closest reachable point
  Complete,
};

// The corners of a path: the start on the mesh, every turn and both ends of each link crossed,
// then the end. Owners keep one and let each query refill it.
struct NavPath {
  std::vector<Vector3> Corners;
  NavPathStatus Status = NavPathStatus::Invalid;

  void Clear() {
    Corners.clear();
    Status = NavPathStatus::Invalid;
  }
};

}  // namespace engine
