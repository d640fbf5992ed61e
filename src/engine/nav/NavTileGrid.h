#pragma once
#include <algorithm>
#include <cmath>

#include "engine/nav/NavBounds.h"

namespace engine {

// Square tiles laid over the baked area from its lower corner. Fixed at a full bake, so tile
// coordinates stay stable while cells are removed.
struct NavTileGrid {
  Vector3 Origin{0};  // x, z: corner of tile (0, 0); y: bottom of the voxel space
  float TopY = 0;     // top of the voxel space
  float TileWorld = 1;
  int TilesX = 0;
  int TilesZ = 0;

  int Count() const { return TilesX * TilesZ; }
  int Index(int tx, int tz) const { return tz * TilesX + tx; }
  NavBounds TileBounds(int tx, int tz) const {
    const Vector3 lo{Origin.x + float(tx) * TileWorld, Origin.y, Origin.z + float(tz) * TileWorld};
    return {lo, {lo.x + TileWorld, TopY, lo.z + TileWorld}};
  }
  NavBounds Area() const {
    return {Origin, {Origin.x + float(TilesX) * TileWorld, TopY, Origin.z + float(TilesZ) * TileWorld}};
  }
  // Tile coordinates of a point, clamped into the grid.
  int TileX(float x) const { return std::clamp(int(std::floor((x - Origin.x) / TileWorld)), 0, TilesX - 1); }
  int TileZ(float z) const { return std::clamp(int(std::floor((z - Origin.z) / TileWorld)), 0, TilesZ - 1); }

  // Calls fn(tx, tz) for every tile the region overlaps from above.
  template <typename F>
  void ForEachTile(const NavBounds& region, F&& fn) const {
    const NavBounds area = Area();
    if (!area.OverlapsXZ(region)) return;
    for (int tz = TileZ(region.Min.z); tz <= TileZ(region.Max.z); ++tz)
      for (int tx = TileX(region.Min.x); tx <= TileX(region.Max.x); ++tx) fn(tx, tz);
  }
};

}  // namespace engine
