#pragma once
// Heights of the walkable surface per voxel column over the whole baked area. Link placement
// walks it outward from mesh edges to find where a jump or drop lands.
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class NavSurfaceGrid {
 public:
  static constexpr int SLOTS = 4;  // surfaces kept per column, lowest first

  void Reset(float originX, float originZ, float cellSize, int width, int depth);
  void ClearRect(int x0, int z0, int x1, int z1);  // columns [x0, x1) x [z0, z1)
  void Add(int x, int z, float height);
  // Walkable heights at a world point; empty outside the grid.
  std::span<const float> HeightsAt(float x, float z) const;

 private:
  float _originX = 0, _originZ = 0, _cellSize = 1;
  int _width = 0, _depth = 0;
  std::vector<float> _heights;
  std::vector<uint8_t> _counts;
};

}  // namespace engine
