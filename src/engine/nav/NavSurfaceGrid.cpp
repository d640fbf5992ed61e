/*
 * Stores up to four sorted heights per column in one flat array, with a separate count saying how
 * many are valid. Reset must size the grid before Add can store anything.
 */
#include "engine/nav/NavSurfaceGrid.h"

#include <algorithm>

namespace engine {

void NavSurfaceGrid::Reset(float originX, float originZ, float cellSize, int width, int depth) {
  _originX = originX;
  _originZ = originZ;
  _cellSize = cellSize;
  _invCellSize = 1.f / cellSize;
  _width = width;
  _depth = depth;
  _heights.assign(size_t(width) * size_t(depth) * SLOTS, 0.f);
  _counts.assign(size_t(width) * size_t(depth), 0);
}

void NavSurfaceGrid::ClearRect(int x0, int z0, int x1, int z1) {
  x0 = std::max(x0, 0);
  z0 = std::max(z0, 0);
  x1 = std::min(x1, _width);
  z1 = std::min(z1, _depth);
  // Only the counts are zeroed; old heights stay in the array but lie past the count, where they
  // are not read.
  for (int z = z0; z < z1; ++z)
    if (x0 < x1) std::fill_n(_counts.begin() + (ptrdiff_t(z) * _width + x0), x1 - x0, 0);
}

void NavSurfaceGrid::Add(int x, int z, float height) {
  if (x < 0 || z < 0 || x >= _width || z >= _depth) return;
  const size_t cell = size_t(z) * size_t(_width) + size_t(x);
  uint8_t& n = _counts[cell];
  if (n == SLOTS) return;  // stacks deeper than this are not worth linking
  float* h = &_heights[cell * SLOTS];
  // Insertion from the top: with 1.0 and 3.0 held, adding 2.0 moves 3.0 to slot 2 and lands in
  // slot 1.
  int i = n++;
  while (i > 0 && h[i - 1] > height) {
    h[i] = h[i - 1];
    --i;
  }
  h[i] = height;
}

}  // namespace engine
