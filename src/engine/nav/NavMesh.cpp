/*
 * Bakes solid geometry into a tiled Detour mesh and answers path and position queries on it. A
 * bake lays a grid over the geometry's bounds, then makes three passes over the tiles: polygons,
 * then links between surfaces, then installation of both in Detour. An update makes the same
 * passes over just the tiles near changed items, and falls back to a full bake when the geometry
 * no longer fits the grid. Queries share one Detour query object and filter by the caller's area
 * mask and the current area costs. The triangulation is derived from the installed tiles on
 * demand.
 */
#include "engine/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/nav/NavLinkPlacer.h"
#include "engine/nav/NavSurfaceGrid.h"
#include "engine/nav/NavTileBuilder.h"
#include "engine/nav/NavTileGrid.h"
#include "engine/nav/NavTilePolys.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

struct DetourMeshDeleter {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct DetourQueryDeleter {
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

// Size of the query's search node pool. A search that uses it up ends with the best route found so
// far, which FindPath reports as partial.
constexpr int MAX_NODES = 2048;
constexpr int MAX_PATH_POLYS = 256;
constexpr int MAX_CORNERS = 256;
constexpr float LINK_RADIUS = 0.25f;   // how far a link end may sit from the polygon it joins
constexpr float LINK_AREA_COST = 2.f;
// Detour keeps tile, polygon and salt in 32 bits and wants at least 10 for the salt.
constexpr int REF_BITS_FOR_TILES_AND_POLYS = 22;

Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

// A tile's links laid out as Detour takes them: one way, in the link area.
//
// Detour sizes a tile's pool of polygon links from the links it is given, counting two for each
// end inside the tile, but a link that lands in a neighbour tile takes three from its own tile.
// A tile with many such links runs its pool dry, and the joins to its neighbours, made when they
// come in, are silently dropped: the tile can be entered but not left. So every link landing
// outside the tile also goes in reversed: starting outside, it is not kept as a link, but its end
// inside the tile adds the missing room.
struct LinkArrays {
  std::vector<float> Verts, Radius;
  std::vector<unsigned short> Flags;
  std::vector<unsigned char> Areas, Dirs;
  std::vector<unsigned int> Ids;

  // Real links go in first, so the entry at position i is links[i]; the reversed extras follow and
  // reuse the id of the link they mirror.
  LinkArrays(const std::vector<NavLink>& links, const Vector3& tileMin, const Vector3& tileMax) {
    for (size_t i = 0; i < links.size(); ++i) Add(links[i].Start, links[i].End, unsigned(i));
    for (size_t i = 0; i < links.size(); ++i)
      if (Outside(links[i].End, tileMin, tileMax)) Add(links[i].End, links[i].Start, unsigned(i));
  }

 private:
  // As Detour classifies link ends: the tile covers [min, max) seen from above.
  static bool Outside(const Vector3& p, const Vector3& min, const Vector3& max) {
    // Half-open on both axes: for a tile covering x from 10 to 20, an end at x = 10 is inside and
    // one at x = 20 belongs to the next tile. Using another rule than Detour's would reserve room
    // for the wrong links.
    return p.x < min.x || p.x >= max.x || p.z < min.z || p.z >= max.z;
  }
  void Add(const Vector3& start, const Vector3& end, unsigned int id) {
    Verts.insert(Verts.end(), {start.x, start.y, start.z, end.x, end.y, end.z});
    Radius.push_back(LINK_RADIUS);
    // The flag is the area's bit, so a query whose area mask lacks the JUMP bit never uses a link
    // of any kind, climbs and drops included.
    Flags.push_back(uint16_t(1u << NavArea::JUMP));
    Areas.push_back(uint8_t(NavArea::JUMP));
    Dirs.push_back(0);
    Ids.push_back(id);
  }
};

// Smallest power of two not below `v`; 0 and 1 both give 1.
unsigned int NextPow2(unsigned int v) {
  unsigned int p = 1;
  while (p < v) p <<= 1;
  return p;
}
// Rounds up: 8 gives 3 and 9 gives 4. InitGrid passes powers of two, for which the result is
// exact.
int Log2(unsigned int v) {
  int r = 0;
  while ((1u << r) < v) ++r;
  return r;
}

}  // namespace

struct NavMesh::Impl {
  struct Tile {
    NavTilePolys Polys;
    std::vector<NavLink> Links;
    // 0 while nothing of this tile is in the Detour mesh, either because it has no polygons or
    // because installing it failed.
    dtTileRef Ref = 0;
    int Revision = 0;
  };

  explicit Impl(const NavSettings& s)
      : settings(s), builder(s), placer(s) {
    std::fill(std::begin(areaCosts), std::end(areaCosts), 1.f);
    // Links cost double, so 3 units of link weigh like 6 units of floor and a moderate detour on
    // foot wins over a jump.
    areaCosts[NavArea::JUMP] = LINK_AREA_COST;
  }

  NavSettings settings;
  NavTileBuilder builder;
  NavLinkPlacer placer;
  // The geometry last baked or updated from, kept so that Update can tell which items changed.
  NavGeometry geometry;
  NavTileGrid grid;
  NavSurfaceGrid ground;
  NavSurfaceGrid standable;
  std::unique_ptr<dtNavMesh, DetourMeshDeleter> mesh;
  // Holds a pointer to `mesh`, so it is declared after it and thereby destroyed before it.
  std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query;
  std::vector<Tile> tiles;
  float areaCosts[NavArea::MAX_AREAS];
  NavTriangulation triangulation;
  bool triangulationStale = true;
  // Scratch buffers reused by each FindPath, which together with the shared query object means
  // that two searches on one NavMesh must not overlap.
  dtPolyRef pathPolys[MAX_PATH_POLYS];
  float corners[MAX_CORNERS * 3];

  // Drops everything derived from a bake, the query before the mesh it points to. Area costs and
  // the stored geometry stay.
  void Reset() {
    query.reset();
    mesh.reset();
    tiles.clear();
    grid = {};
    triangulation = {};
    triangulationStale = true;
  }

  // Sizes the grid and sets up an empty Detour mesh, its query and the surface grids. `tiles` is
  // filled last, so it has entries only when all the rest succeeded.
  bool InitGrid(const NavBounds& bounds) {
    const float tileWorld = float(settings.TileSize) * settings.CellSize;
    grid.Origin = bounds.Min;
    grid.TopY = bounds.Max.y + settings.AgentHeight + settings.CellHeight;
    grid.TileWorld = tileWorld;
    // The small subtraction keeps rounding noise from adding a tile: an extent of 2.00001 tiles
    // gives 2, not 3. A flat extent of 0 still gets one tile.
    grid.TilesX = std::max(1, int(std::ceil((bounds.Max.x - bounds.Min.x) / tileWorld - 1e-4f)));
    grid.TilesZ = std::max(1, int(std::ceil((bounds.Max.z - bounds.Min.z) / tileWorld - 1e-4f)));
    // Recast stores span heights in a limited number of bits, so the height counted in voxels has
    // to stay below its maximum.
    if ((grid.TopY - grid.Origin.y) / settings.CellHeight >= float(RC_SPAN_MAX_HEIGHT)) {
      Log::Error("NavMesh: level too tall for a cell height of " + std::to_string(settings.CellHeight));
      return false;
    }
    // Tiles and polygons share 22 bits. 100 tiles round up to 128 and take 7 bits, leaving 15, or
    // 32768 polygons per tile. Up to 64 tiles the polygon share is capped at 16 bits. Beyond 16384
    // tiles fewer than 8 bits would be left and the bake is refused.
    const int tileBits = Log2(NextPow2(unsigned(grid.Count())));
    const int polyBits = std::min(16, REF_BITS_FOR_TILES_AND_POLYS - tileBits);
    if (polyBits < 8) {
      Log::Error("NavMesh: level too large for " + std::to_string(grid.Count()) + " tiles");
      return false;
    }
    dtNavMeshParams params{};
    params.orig[0] = grid.Origin.x;
    params.orig[1] = grid.Origin.y;
    params.orig[2] = grid.Origin.z;
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = int(NextPow2(unsigned(grid.Count())));
    params.maxPolys = 1 << polyBits;
    mesh.reset(dtAllocNavMesh());
    query.reset(dtAllocNavMeshQuery());
    if (!mesh || dtStatusFailed(mesh->init(&params)) || !query || dtStatusFailed(query->init(mesh.get(), MAX_NODES))) {
      Log::Error("NavMesh: could not set up the mesh");
      Reset();
      return false;
    }
    for (NavSurfaceGrid* g : {&ground, &standable})
      g->Reset(grid.Origin.x, grid.Origin.z, settings.CellSize, grid.TilesX * settings.TileSize,
               grid.TilesZ * settings.TileSize);
    tiles.assign(size_t(grid.Count()), Tile{});
    return true;
  }

  // Tiles are numbered row by row along x, so with 4 tiles per row index 6 is column 2 of row 1.
  // The surface grids passed along are the ones PlaceLinks reads, so a tile and its neighbours
  // must be built before links are placed.
  void BuildTile(int index) {
    tiles[index].Polys = builder.Build(geometry, grid, index % grid.TilesX, index / grid.TilesX, ground, standable);
  }

  void PlaceLinks(int index, std::vector<NavLink>& out) { placer.Place(tiles[index].Polys, ground, standable, geometry, out); }

  // The result points into the tile's polygon arrays and into `links`, so both must stay alive and
  // unchanged until dtCreateNavMeshData has copied them.
  dtNavMeshCreateParams TileParams(int index, const LinkArrays& links) const {
    const NavTilePolys& p = tiles[index].Polys;
    dtNavMeshCreateParams params{};
    params.verts = p.Verts.data();
    params.vertCount = p.VertCount();
    params.polys = p.Polys.data();
    params.polyAreas = p.Areas.data();
    params.polyFlags = p.Flags.data();
    params.polyCount = p.PolyCount();
    params.nvp = p.Nvp;
    if (!p.DetailMeshes.empty()) {  // else Detour fans the polygons
      params.detailMeshes = p.DetailMeshes.data();
      params.detailVerts = p.DetailVerts.data();
      params.detailVertsCount = int(p.DetailVerts.size() / 3);
      params.detailTris = p.DetailTris.data();
      // Four bytes per triangle: three vertex indices and one of edge flags.
      params.detailTriCount = int(p.DetailTris.size() / 4);
    }
    params.offMeshConVerts = links.Verts.data();
    params.offMeshConRad = links.Radius.data();
    params.offMeshConFlags = links.Flags.data();
    params.offMeshConAreas = links.Areas.data();
    params.offMeshConDir = links.Dirs.data();
    params.offMeshConUserID = links.Ids.data();
    params.offMeshConCount = int(links.Ids.size());
    params.walkableHeight = settings.AgentHeight;
    params.walkableRadius = settings.AgentRadius;
    params.walkableClimb = settings.AgentClimb;
    params.tileX = index % grid.TilesX;
    // Detour calls the second grid axis y; here it runs along z.
    params.tileY = index / grid.TilesX;
    std::copy(&p.Min.x, &p.Min.x + 3, params.bmin);
    std::copy(&p.Max.x, &p.Max.x + 3, params.bmax);
    params.cs = p.CellSize;
    params.ch = p.CellHeight;
    params.buildBvTree = true;
    return params;
  }

  // Swaps the tile's part of the Detour mesh for its current polygons and links.
  void Install(int index) {
    Tile& tile = tiles[index];
    // Counted before any early return, so a tile that becomes empty or fails to install also shows
    // as changed.
    tile.Revision++;
    triangulationStale = true;
    // The old tile has to go first, because Detour refuses a second tile at an occupied grid
    // place. Its data is freed by Detour, which took ownership through DT_TILE_FREE_DATA.
    if (tile.Ref) mesh->removeTile(tile.Ref, nullptr, nullptr);
    tile.Ref = 0;
    if (tile.Polys.Empty()) return;
    const LinkArrays links(tile.Links, tile.Polys.Min, tile.Polys.Max);
    dtNavMeshCreateParams params = TileParams(index, links);
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
      Log::Error("NavMesh: tile " + std::to_string(index) + " could not be built");
      return;
    }
    // Detour owns `data` only once addTile succeeds; on failure it is still ours to free.
    if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, &tile.Ref))) {
      dtFree(data);
      tile.Ref = 0;
      Log::Error("NavMesh: tile " + std::to_string(index) + " could not be added");
    }
  }

  int LinkCount() const {
    size_t n = 0;
    for (const Tile& t : tiles) n += t.Links.size();
    return int(n);
  }

  // The polygon nearest to `point` within the box, and the point on it; 0 when there is none.
  dtPolyRef Nearest(const Vector3& point, const float* halfExtents, const dtQueryFilter& filter, float* onMesh) {
    dtPolyRef ref = 0;
    // Finding nothing is a success in Detour's terms and leaves `ref` at 0 and `onMesh` unwritten,
    // so callers must check the result before reading the point.
    if (dtStatusFailed(query->findNearestPoly(&point.x, halfExtents, &filter, &ref, onMesh))) return 0;
    return ref;
  }

  // Built anew for each query, so a changed area cost counts from the next query on without a
  // bake. Only the low 16 bits of the mask matter, as Detour's polygon flags are 16 bits wide.
  dtQueryFilter Filter(uint32_t areaMask) const {
    dtQueryFilter filter;
    filter.setIncludeFlags(uint16_t(areaMask & 0xFFFFu));
    filter.setExcludeFlags(0);
    for (int a = 0; a < NavArea::MAX_AREAS; ++a) filter.setAreaCost(a, areaCosts[a]);
    return filter;
  }

  // Detail triangles, so that heights follow the steps a polygon spans. Polygon vertices are
  // shared within a tile; detail vertices belong to one polygon.
  void BuildTriangulation() {
    triangulation = {};
    triangulationStale = false;
    if (!mesh) return;
    const dtNavMesh& nav = *mesh;
    std::vector<int> remap;
    for (int t = 0; t < nav.getMaxTiles(); ++t) {
      const dtMeshTile* tile = nav.getTile(t);
      if (!tile || !tile->header) continue;
      // Maps a tile's vertex to its place in the output, -1 until first used. Starting over for
      // each tile means vertices on a tile border appear once per tile.
      remap.assign(size_t(tile->header->vertCount), -1);
      for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        // Links are stored as two-vertex polygons without detail triangles, so they are left out.
        if (poly.getType() != DT_POLYTYPE_GROUND) continue;
        const dtPolyDetail& detail = tile->detailMeshes[i];
        // All detail vertices of the polygon are appended before any triangle is read, so they
        // stay contiguous from here even though `index` appends polygon vertices later.
        const int detailBase = int(triangulation.Vertices.size());
        for (int j = 0; j < detail.vertCount; ++j)
          triangulation.Vertices.push_back(ToVector(&tile->detailVerts[(detail.vertBase + j) * 3]));
        // Detail triangles number the polygon's own vertices first and its extra ones after. In a
        // polygon of 5 vertices, 3 is a polygon vertex looked up through `remap`, while 6 is extra
        // vertex 1, at detailBase + 1.
        auto index = [&](unsigned char k) {
          if (k >= poly.vertCount) return detailBase + (k - poly.vertCount);
          int& v = remap[poly.verts[k]];
          if (v < 0) {
            v = int(triangulation.Vertices.size());
            triangulation.Vertices.push_back(ToVector(&tile->verts[poly.verts[k] * 3]));
          }
          return v;
        };
        for (int j = 0; j < detail.triCount; ++j) {
          const unsigned char* tri = &tile->detailTris[(detail.triBase + j) * 4];
          triangulation.Indices.insert(triangulation.Indices.end(), {index(tri[0]), index(tri[1]), index(tri[2])});
          triangulation.Areas.push_back(poly.getArea());
        }
      }
    }
  }
};

NavMesh::NavMesh(const NavSettings& settings) : _impl(std::make_unique<Impl>(settings)) {}
// Defined here because deleting Impl needs its complete type.
NavMesh::~NavMesh() = default;

const NavSettings& NavMesh::settings() const { return _impl->settings; }
bool NavMesh::Empty() const {
  return std::none_of(_impl->tiles.begin(), _impl->tiles.end(), [](const Impl::Tile& t) { return t.Ref != 0; });
}

void NavMesh::Clear() {
  _impl->Reset();
  _impl->geometry.Clear();
}

NavBuildStats NavMesh::Bake(const NavGeometry& geometry) {
  Impl& m = *_impl;
  m.Reset();
  m.geometry = geometry;
  NavBuildStats stats;
  stats.FullBake = true;
  const std::optional<NavBounds> bounds = geometry.Bounds();
  if (!bounds || !m.InitGrid(*bounds)) return stats;
  // Each pass finishes over the whole grid before the next starts: a link may land in a neighbour
  // tile, so placing it needs that tile's surfaces as well.
  for (int i = 0; i < m.grid.Count(); ++i) m.BuildTile(i);
  for (int i = 0; i < m.grid.Count(); ++i) m.PlaceLinks(i, m.tiles[i].Links);
  for (int i = 0; i < m.grid.Count(); ++i) m.Install(i);
  stats.TilesBuilt = stats.TilesReplaced = m.grid.Count();
  stats.Links = m.LinkCount();
  return stats;
}

NavBuildStats NavMesh::Update(const NavGeometry& geometry) {
  Impl& m = *_impl;
  const std::optional<NavBounds> bounds = geometry.Bounds();
  if (!m.mesh || !bounds) return Bake(geometry);
  const NavBounds area = m.grid.Area();
  // InitGrid leaves an agent height and a whole voxel above the geometry; asking for only half a
  // voxel here keeps rounding from forcing a full bake when the top has not moved. Geometry that
  // shrinks keeps the old grid.
  if (!area.ContainsXZ(*bounds) || bounds->Min.y < area.Min.y ||
      bounds->Max.y > area.Max.y - m.settings.AgentHeight - m.settings.CellHeight * 0.5f)
    return Bake(geometry);

  // Must be taken before the stored geometry is overwritten. A moved item yields both its old and
  // its new bounds, so the place it left is rebuilt too.
  const std::vector<NavBounds> changes = NavGeometry::Difference(m.geometry, geometry);
  m.geometry = geometry;
  NavBuildStats stats;
  if (!changes.empty()) {
    // Voxelising reads a border around each tile, so a change alters the surface up to that far
    // from it; link placement looks a link's reach beyond its start.
    const float rebuildReach = m.builder.BorderWorld();
    // With a border of 1 and a link reach of 4, tiles within 1 of a change are rebuilt, and those
    // within 5 have their links placed again.
    const float relinkReach = m.placer.Reach() + rebuildReach;
    std::vector<char> rebuild(size_t(m.grid.Count()), 0), relink(size_t(m.grid.Count()), 0);
    for (const NavBounds& c : changes) {
      m.grid.ForEachTile(c.Expanded(rebuildReach), [&](int tx, int tz) { rebuild[m.grid.Index(tx, tz)] = 1; });
      m.grid.ForEachTile(c.Expanded(relinkReach), [&](int tx, int tz) { relink[m.grid.Index(tx, tz)] = 1; });
    }
    for (int i = 0; i < m.grid.Count(); ++i) {
      if (!rebuild[i]) continue;
      m.BuildTile(i);
      stats.TilesBuilt++;
    }
    std::vector<NavLink> links;
    for (int i = 0; i < m.grid.Count(); ++i) {
      if (!rebuild[i] && !relink[i]) continue;
      m.PlaceLinks(i, links);
      // A tile whose polygons were not rebuilt and whose links come out identical is left
      // installed, which keeps its revision and avoids needless work. After the swap below,
      // `links` holds the old list, which the next Place clears.
      if (!rebuild[i] && links == m.tiles[i].Links) continue;
      m.tiles[i].Links.swap(links);
      m.Install(i);
      stats.TilesReplaced++;
    }
  }
  stats.Links = m.LinkCount();
  return stats;
}

bool NavMesh::FindPath(const Vector3& start, const Vector3& end, uint32_t areaMask, NavPath& path) {
  Impl& m = *_impl;
  // Cleared first, so every failing return leaves an empty path.
  path.Clear();
  if (!m.query) return false;
  const dtQueryFilter filter = m.Filter(areaMask);
  float startPt[3], endPt[3];
  const dtPolyRef startRef = m.Nearest(start, &m.settings.QueryExtents.x, filter, startPt);
  const dtPolyRef endRef = m.Nearest(end, &m.settings.QueryExtents.x, filter, endPt);
  if (!startRef || !endRef) return false;

  int polyCount = 0;
  const dtStatus status =
      m.query->findPath(startRef, endRef, startPt, endPt, &filter, m.pathPolys, &polyCount, MAX_PATH_POLYS);
  if (dtStatusFailed(status) || polyCount == 0) return false;
  // Detour still succeeds when the goal is out of reach or the route overflows the polygon buffer;
  // the last polygon then differs from the goal's. The end point is moved onto that last polygon
  // so the corners stop where the route does.
  const bool partial = m.pathPolys[polyCount - 1] != endRef;
  if (partial) {
    float closest[3];
    bool over = false;
    if (dtStatusSucceed(m.query->closestPointOnPoly(m.pathPolys[polyCount - 1], endPt, closest, &over)))
      dtVcopy(endPt, closest);
  }

  int cornerCount = 0;
  if (dtStatusFailed(m.query->findStraightPath(startPt, endPt, m.pathPolys, polyCount, m.corners, nullptr, nullptr,
                                               &cornerCount, MAX_CORNERS, 0)) ||
      cornerCount == 0)
    return false;
  path.Corners.reserve(size_t(cornerCount));
  for (int i = 0; i < cornerCount; ++i) path.Corners.push_back(ToVector(&m.corners[i * 3]));
  // A path that starts and ends on the same spot still has its two ends.
  if (path.Corners.size() == 1) path.Corners.push_back(path.Corners.front());
  path.Status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return true;
}

std::optional<Vector3> NavMesh::SamplePosition(const Vector3& point, float maxDistance, uint32_t areaMask) {
  Impl& m = *_impl;
  // Written as a negation so that NaN is rejected along with zero and negative distances.
  if (!m.query || !(maxDistance > 0)) return std::nullopt;
  const dtQueryFilter filter = m.Filter(areaMask);
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  float nearest[3];
  if (!m.Nearest(point, extents, filter, nearest)) return std::nullopt;
  const Vector3 hit = ToVector(nearest);
  // The search volume is a cube, whose corners lie farther away than its faces: with maxDistance 2
  // it reaches about 3.46, so a hit from a corner is dropped here.
  if (math::Distance(hit, point) > maxDistance) return std::nullopt;
  return hit;
}

void NavMesh::SetAreaCost(int area, float cost) {
  // Detour's search estimates the remaining cost from plain distance, so a cost below 1 could make
  // it miss the cheapest route. The negated test also catches NaN.
  if (area < 0 || area >= NavArea::MAX_AREAS || !(cost >= 1.f)) {
    Log::Warning("NavMesh: area cost " + std::to_string(cost) + " for area " + std::to_string(area) + " ignored");
    return;
  }
  _impl->areaCosts[area] = cost;
}

// Returns a reference to the cached copy, whose contents are replaced by the first call after a
// tile changes or a bake.
const NavTriangulation& NavMesh::Triangulation() {
  if (_impl->triangulationStale) _impl->BuildTriangulation();
  return _impl->triangulation;
}

std::vector<NavLink> NavMesh::Links() const {
  std::vector<NavLink> out;
  for (const Impl::Tile& t : _impl->tiles) out.insert(out.end(), t.Links.begin(), t.Links.end());
  return out;
}

int NavMesh::TileCount() const { return _impl->grid.Count(); }

// Ignores height. The far edges are exclusive, so a point exactly on the grid's maximum x or z
// gives -1, as does any point before the first successful bake.
int NavMesh::TileIndexAt(const Vector3& point) const {
  const NavTileGrid& g = _impl->grid;
  if (g.Count() == 0) return -1;
  const NavBounds area = g.Area();
  if (point.x < area.Min.x || point.x >= area.Max.x || point.z < area.Min.z || point.z >= area.Max.z) return -1;
  return g.Index(g.TileX(point.x), g.TileZ(point.z));
}

// 0 for an index out of range; an installed tile has at least 1. Counting starts over with each
// full bake.
int NavMesh::TileRevision(int tile) const {
  if (tile < 0 || size_t(tile) >= _impl->tiles.size()) return 0;
  return _impl->tiles[tile].Revision;
}

}  // namespace engine
