#pragma once
// Levels for navigation tests drawn as text, one character per 1x1 cell: cell (col, row) covers
// x in [col, col+1], z in [row, row+1], a unit box with its top at y = 0. ' ' is a hole; a digit
// d raises a block of d x 0.25 on the cell ('2' is the usual 0.5 block).
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavPath.h"

namespace navtest {

using Rows = std::vector<std::string>;
using Cell = std::pair<int, int>;  // (col, row)

inline float BlockHeight(char c) { return c >= '1' && c <= '9' ? float(c - '0') * 0.25f : 0.f; }

inline engine::NavGeometry CellLevel(const Rows& rows, const std::vector<Cell>& removed = {}) {
  engine::NavGeometry g;
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const char ch = rows[r][c];
      bool gone = ch == ' ';
      for (const Cell& cell : removed) gone = gone || (cell.first == int(c) && cell.second == int(r));
      if (gone) continue;
      const float x = float(c), z = float(r);
      g.AddBox({x, -1, z}, {x + 1, 0, z + 1});
      if (BlockHeight(ch) > 0) g.AddBox({x, 0, z}, {x + 1, BlockHeight(ch), z + 1});
    }
  }
  return g;
}

// Centre of a cell's walkable top.
inline engine::Vector3 Top(const Rows& rows, int col, int row) {
  return {float(col) + 0.5f, BlockHeight(rows[size_t(row)][size_t(col)]), float(row) + 0.5f};
}

inline float Flat(const engine::Vector3& a, const engine::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

inline float PathLength(const engine::NavPath& path) {
  float len = 0;
  for (size_t i = 1; i < path.Corners.size(); ++i) len += Flat(path.Corners[i - 1], path.Corners[i]);
  return len;
}

}  // namespace navtest
