#pragma once
// The navigation mesh of a level: baked at run time from geometry the caller hands over, with
// generated jump, drop and climb links, and queried for paths, nearest points and its triangles.
// An update after cells were removed rebuilds only the tiles the change reaches.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavBuildStats.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/NavSettings.h"
#include "engine/nav/NavTriangulation.h"

namespace engine {

class NavMesh {
 public:
  explicit NavMesh(const NavSettings& settings = {});
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Builds everything from `geometry`. Empty geometry leaves an empty mesh.
  NavBuildStats Bake(const NavGeometry& geometry);
  // Brings the mesh to `geometry` by rebuilding only the tiles its difference to the last bake
  // reaches; geometry reaching outside the baked area bakes everything again.
  NavBuildStats Update(const NavGeometry& geometry);
  void Clear();

  bool Empty() const;
  const NavSettings& settings() const;

  // Path from `start` to `end` over the areas in `areaMask` into `path` (cleared first). True for
  // a complete path and for a partial one that ends at the point closest to an unreachable end;
  // false, with no corners, when either end has no mesh within the query extents.
  bool FindPath(const Vector3& start, const Vector3& end, uint32_t areaMask, NavPath& path);
  // Nearest point of the mesh within `maxDistance` of `point`.
  std::optional<Vector3> SamplePosition(const Vector3& point, float maxDistance,
                                        uint32_t areaMask = NavArea::ALL_AREAS);
  // Cost per unit length of crossing an area (1 by default, 2 for links: a jump or a climb takes
  // longer than walking its length).
  void SetAreaCost(int area, float cost);

  // The walkable triangles; kept until the mesh changes.
  const NavTriangulation& Triangulation();
  std::vector<NavLink> Links() const;

  // Tiles, for callers and tests that want to see what a rebuild touched. A tile's revision
  // grows each time its part of the mesh is replaced.
  int TileCount() const;
  int TileIndexAt(const Vector3& point) const;  // -1 outside the baked area
  int TileRevision(int tile) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
