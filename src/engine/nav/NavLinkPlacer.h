#pragma once
// Finds the jump, drop and climb links that start in one tile: it walks outward from every
// boundary edge of the tile's polygons to the first place the agent can stand again and keeps a
// link where the character's own moves (a jump when it runs over an edge, a climb onto a face in
// front of it) get there.
#include <optional>
#include <vector>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavSettings.h"
#include "engine/nav/NavSurfaceGrid.h"
#include "engine/nav/NavTilePolys.h"

namespace engine {

class NavLinkPlacer {
 public:
  explicit NavLinkPlacer(const NavSettings& settings);

  // `ground`: walkable tops; `standable`: where the agent fits (the mesh at voxel resolution).
  void Place(const NavTilePolys& polys, const NavSurfaceGrid& ground, const NavSurfaceGrid& standable,
             const NavGeometry& geometry, std::vector<NavLink>& out);

  // Farthest from a link's start that its placement looks, seen from above.
  float Reach() const;

 private:
  void PlaceAlongEdge(const Vector3& a, const Vector3& b, const Vector3& outward, std::vector<NavLink>& out);
  std::optional<NavLink> TryLink(const Vector3& start, const Vector3& outward);
  std::optional<NavLink> Classify(const Vector3& start, const Vector3& end, float edgeGap, bool overGap);
  float JumpHeightAt(float horizontal) const;
  bool TrajectoryClear(const Vector3& start, const Vector3& end);

  NavSettings _settings;
  float _reach = 0;
  float _climbTolerance = 0;
  const NavSurfaceGrid* _ground = nullptr;
  const NavSurfaceGrid* _standable = nullptr;
  const NavGeometry* _geometry = nullptr;
  NavBounds _endArea;
  std::vector<int> _boxIds;
  std::vector<int> _meshIds;
};

}  // namespace engine
