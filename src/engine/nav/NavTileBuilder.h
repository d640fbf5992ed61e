#pragma once
// Voxelises one tile with Recast and returns its walkable polygons.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavSettings.h"
#include "engine/nav/NavSurfaceGrid.h"
#include "engine/nav/NavTileGrid.h"
#include "engine/nav/NavTilePolys.h"

class rcContext;
struct rcHeightfield;
struct rcCompactHeightfield;

namespace engine {

class NavTileBuilder {
 public:
  explicit NavTileBuilder(const NavSettings& settings);
  ~NavTileBuilder();
  NavTileBuilder(const NavTileBuilder&) = delete;
  NavTileBuilder& operator=(const NavTileBuilder&) = delete;

  // Polygons of tile (tx, tz), empty when nothing there is walkable. The tile's part of `ground`
  // gets the heights of its walkable tops, that of `standable` those where the agent fits (the
  // ground less a radius around every edge and wall).
  NavTilePolys Build(const NavGeometry& geometry, const NavTileGrid& grid, int tx, int tz, NavSurfaceGrid& ground,
                     NavSurfaceGrid& standable);

  // How far outside its own area geometry still changes a tile.
  float BorderWorld() const { return float(_borderSize) * _settings.CellSize; }

 private:
  void RasterizeBoxes(const NavGeometry& geometry, const float* bmin, rcHeightfield& hf);
  void RasterizeMeshes(const NavGeometry& geometry, rcHeightfield& hf);
  void WriteColumns(const rcCompactHeightfield& chf, int colX, int colZ, NavSurfaceGrid& out) const;
  bool RegionsHaveSteps(const rcCompactHeightfield& chf);

  NavSettings _settings;
  std::unique_ptr<rcContext> _ctx;
  int _walkableHeight = 0;
  int _walkableClimb = 0;
  int _walkableRadius = 0;
  int _borderSize = 0;
  int _tileSize = 0;
  std::vector<int> _boxIds;
  std::vector<int> _meshIds;
  std::vector<uint8_t> _triAreas;
  std::vector<unsigned short> _regionLow, _regionHigh;
};

}  // namespace engine
