#pragma once
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// The walkable surface as triangles, links left out.
struct NavTriangulation {
  std::vector<Vector3> Vertices;
  std::vector<int> Indices;  // three per triangle
  std::vector<int> Areas;    // one per triangle
};

}  // namespace engine
