#pragma once
// Heights of the walkable surface per voxel column over the whole baked area. Link placement
// walks it outward from mesh edges to find where a jump or drop lands.
#include <cmath>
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
  std::span<const float> HeightsAt(float x, float z) const {
    const int cx = int(std::floor((x - _originX) * _invCellSize));
    const int cz = int(std::floor((z - _originZ) * _invCellSize));
    if (cx < 0 || cz < 0 || cx >= _width || cz >= _depth) return {};
    const size_t cell = size_t(cz) * size_t(_width) + size_t(cx);
    return {&_heights[cell * SLOTS], _counts[cell]};
  }
  bool Contains(float x, float z) const {
    return x >= _originX && z >= _originZ && x < _originX + float(_width) * _cellSize &&
           z < _originZ + float(_depth) * _cellSize;
  }

 private:
  float _originX = 0, _originZ = 0, _cellSize = 1, _invCellSize = 1;
  int _width = 0, _depth = 0;
  std::vector<float> _heights;
  std::vector<uint8_t> _counts;
};

}  // namespace engine
