#pragma once
#include <cstdint>

namespace engine {

// Area numbers of the navigation mesh. A path query's area mask has bit i set for every area i it
// may cross; the mesh stores areas 0..MAX_AREAS-1.
struct NavArea {
  static constexpr int WALKABLE = 0;
  // Solid geometry that blocks but is never walked on.
  static constexpr int NOT_WALKABLE = 1;
  // Generated jump, drop and climb links.
  static constexpr int JUMP = 2;
  static constexpr int MAX_AREAS = 16;
  static constexpr uint32_t ALL_AREAS = 0xFFFFFFFFu;
};

}  // namespace engine
