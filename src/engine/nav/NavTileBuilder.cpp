/*
 * Turns the geometry around one tile into walkable polygons through Recast's chain of solid
 * voxels, open spans, regions, contours and polygons. Build first gathers the ids of overlapping
 * boxes and meshes, which the two rasterizers then read, and it writes column heights once before
 * and once after erosion. The id lists and scratch arrays are members reused between calls, so one
 * builder cannot run two builds at the same time.
 */
#include "engine/nav/NavTileBuilder.h"

#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// Recast objects come from its own allocator, so each type needs its matching rcFree function
// instead of delete.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailMeshDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Recast reserves area 0 for "not walkable", so our area a is stored as a + 1.
unsigned char RecastArea(int area) {
  return area == NavArea::NOT_WALKABLE ? RC_NULL_AREA : (unsigned char)(area + 1);
}

// Small regions are still places to stand (a pillar top), so only specks are dropped.
constexpr int MIN_REGION_AREA = 1;
constexpr int MERGE_REGION_AREA = 100000;
constexpr float MAX_CONTOUR_ERROR = 1.3f;  // voxels  // voxels  // voxels  // voxels  // voxels
constexpr int VERTS_PER_POLY = 6;
// Polygons span low steps, so their heights come from samples of the voxels this far apart.
constexpr float DETAIL_SAMPLE_VOXELS = 3.f;

}  // namespace

// Height and radius round up and climb rounds down, so the voxel agent errs towards larger and
// less able. The defaults give 1.0 / 0.05 = 20, 0.25 / 0.05 = 5 and 0.3 * 6 = 1.8, rounded to 2.
// The 1e-4 keeps a quotient that should be whole from slipping to the next voxel through float
// error.
NavTileBuilder::NavTileBuilder(const NavSettings& settings)
    : _settings(settings), _ctx(std::make_unique<rcContext>(false)) {
  _walkableHeight = int(std::ceil(settings.AgentHeight / settings.CellHeight - 1e-4f));
  _walkableClimb = int(std::floor(settings.AgentClimb / settings.CellHeight + 1e-4f));
  _walkableRadius = int(std::ceil(settings.AgentRadius / settings.CellSize - 1e-4f));
  // Erosion needs the agent radius of voxels beyond the tile; one more keeps the tile's edge
  // columns out of the field's own outer edge.
  _borderSize = _walkableRadius + 1;
  _tileSize = settings.TileSize;
}

NavTileBuilder::~NavTileBuilder() = default;

// Boxes go straight into voxel columns: a column is solid where its centre lies inside the box.
// Exact for grid-aligned cells and much cheaper than twelve triangles each.
void NavTileBuilder::RasterizeBoxes(const NavGeometry& geometry, const float* bmin, rcHeightfield& hf) {
  const float cs = hf.cs, ch = hf.ch;
  constexpr float EPS = 1e-3f;
  for (int id : _boxIds) {
    const NavGeometry::Box& box = geometry.boxes()[id];
    // Column x has its centre at x + 0.5, hence the half voxel. A box from 2.6 to 5.4 voxels gives
    // ceil(2.1) = 3 and ceil(4.9) = 5; the upper bound is exclusive, so columns 3 and 4 are
    // filled.
    const int x0 = std::max(0, int(std::ceil((box.Bounds.Min.x - bmin[0]) / cs - 0.5f)));
    const int x1 = std::min(hf.width, int(std::ceil((box.Bounds.Max.x - bmin[0]) / cs - 0.5f)));
    const int z0 = std::max(0, int(std::ceil((box.Bounds.Min.z - bmin[2]) / cs - 0.5f)));
    const int z1 = std::min(hf.height, int(std::ceil((box.Bounds.Max.z - bmin[2]) / cs - 0.5f)));
    // Heights round outwards, with EPS absorbing float error: a top at 20.0004 voxels ends at 20,
    // not 21. The clamp below keeps at least one voxel, so a box without thickness still yields a
    // surface.
    const float lo = std::floor((box.Bounds.Min.y - bmin[1]) / ch + EPS);
    const float hi = std::ceil((box.Bounds.Max.y - bmin[1]) / ch - EPS);
    const int smin = std::clamp(int(lo), 0, RC_SPAN_MAX_HEIGHT - 1);
    const int smax = std::clamp(int(hi), smin + 1, RC_SPAN_MAX_HEIGHT);
    const unsigned char area = RecastArea(box.Area);
    for (int z = z0; z < z1; ++z)
      for (int x = x0; x < x1; ++x)
        rcAddSpan(_ctx.get(), hf, x, z, (unsigned short)smin, (unsigned short)smax, area, _walkableClimb);
  }
}

// Triangles of either winding: a surface flat enough, facing up or down, is walkable on top.
void NavTileBuilder::RasterizeMeshes(const NavGeometry& geometry, rcHeightfield& hf) {
  const float minUp = std::cos(_settings.MaxSlope * math::DEG2RAD);
  for (int id : _meshIds) {
    const NavGeometry::Mesh& mesh = geometry.meshes()[id];
    const int tris = int(mesh.Indices.size() / 3);
    // Triangles start as unwalkable and are rasterized either way, so steep faces and non-walkable
    // meshes still block space. The length check leaves degenerate triangles unwalkable and avoids
    // a division by zero.
    _triAreas.assign(size_t(tris), RC_NULL_AREA);
    if (mesh.Area != NavArea::NOT_WALKABLE) {
      for (int t = 0; t < tris; ++t) {
        const Vector3& a = mesh.Vertices[mesh.Indices[t * 3]];
        const Vector3 n = glm::cross(mesh.Vertices[mesh.Indices[t * 3 + 1]] - a, mesh.Vertices[mesh.Indices[t * 3 + 2]] - a);
        const float len = glm::length(n);
        if (len > 1e-12f && std::fabs(n.y) / len > minUp) _triAreas[t] = RecastArea(mesh.Area);
      }
    }
    // Recast reads the vertices as one packed float array, so Vector3 has to stay three floats
    // without padding.
    rcRasterizeTriangles(_ctx.get(), &mesh.Vertices[0].x, int(mesh.Vertices.size()), mesh.Indices.data(),
                         _triAreas.data(), tris, hf, _walkableClimb);
  }
}

// Walkable span tops of the tile's own columns.
void NavTileBuilder::WriteColumns(const rcCompactHeightfield& chf, int colX, int colZ, NavSurfaceGrid& out) const {
  out.ClearRect(colX, colZ, colX + _tileSize, colZ + _tileSize);
  for (int z = 0; z < _tileSize; ++z) {
    for (int x = 0; x < _tileSize; ++x) {
      // Skips the border: with a border of 3 in a field 30 wide, tile column (0, 0) is cell 3 + 3
      // * 30 = 93.
      const rcCompactCell& c = chf.cells[(x + _borderSize) + (z + _borderSize) * chf.width];
      for (unsigned i = c.index, n = c.index + c.count; i < n; ++i)
        if (chf.areas[i] != RC_NULL_AREA) out.Add(colX + x, colZ + z, chf.bmin[1] + float(chf.spans[i].y) * chf.ch);
    }
  }
}

// Flat regions give polygons whose corners carry the exact height; only a region that spans a
// walked step or a slope needs sampled height detail.
bool NavTileBuilder::RegionsHaveSteps(const rcCompactHeightfield& chf) {
  _regionLow.assign(size_t(chf.maxRegions) + 1, std::numeric_limits<unsigned short>::max());
  _regionHigh.assign(size_t(chf.maxRegions) + 1, 0);
  for (int i = 0; i < chf.spanCount; ++i) {
    const unsigned short reg = chf.spans[i].reg;
    if (reg == 0 || (reg & RC_BORDER_REG) || chf.areas[i] == RC_NULL_AREA) continue;
    _regionLow[reg] = std::min(_regionLow[reg], chf.spans[i].y);
    _regionHigh[reg] = std::max(_regionHigh[reg], chf.spans[i].y);
    // One voxel of difference still counts as flat: heights 20 and 21 in a region pass, 20 and 25
    // return true.
    if (_regionHigh[reg] - _regionLow[reg] > 1) return true;
  }
  return false;
}

NavTilePolys NavTileBuilder::Build(const NavGeometry& geometry, const NavTileGrid& grid, int tx, int tz,
                                   NavSurfaceGrid& ground, NavSurfaceGrid& standable) {
  const NavBounds core = grid.TileBounds(tx, tz);
  const float pad = BorderWorld();
  // The field is the tile plus its border, while y spans the whole grid, so all tiles share the
  // same voxel heights.
  const float bmin[3] = {core.Min.x - pad, grid.Origin.y, core.Min.z - pad};
  const float bmax[3] = {core.Max.x + pad, grid.TopY, core.Max.z + pad};
  const int size = _tileSize + 2 * _borderSize;
  const int colX = tx * _tileSize, colZ = tz * _tileSize;
  // Cleared before the early returns, so a tile that lost all its geometry leaves no old heights
  // behind.
  ground.ClearRect(colX, colZ, colX + _tileSize, colZ + _tileSize);
  standable.ClearRect(colX, colZ, colX + _tileSize, colZ + _tileSize);

  NavTilePolys out;
  geometry.ItemsOverlapping({{bmin[0], bmin[1], bmin[2]}, {bmax[0], bmax[1], bmax[2]}}, true, _boxIds, _meshIds);
  if (_boxIds.empty() && _meshIds.empty()) return out;

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(_ctx.get(), *hf, size, size, bmin, bmax, _settings.CellSize, _settings.CellHeight)) {
    Log::Error("NavMesh: out of memory for a tile heightfield");
    return out;
  }
  RasterizeBoxes(geometry, bmin, *hf);
  RasterizeMeshes(geometry, *hf);
  // Takes walkability from tops with less than the agent's height free above them. Recast's ledge
  // filter is not run; it would also strip columns beside a drop higher than the climb.
  rcFilterWalkableLowHeightSpans(_ctx.get(), _walkableHeight, *hf);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(_ctx.get(), _walkableHeight, _walkableClimb, *hf, *chf)) return out;
  // The compact field holds its own copy of the open spans, so the solid voxels can be freed
  // early.
  hf.reset();
  WriteColumns(*chf, colX, colZ, ground);
  // Erosion marks spans near edges and walls as RC_NULL_AREA in place, which is why ground is
  // written before it and standable after it.
  if (!rcErodeWalkableArea(_ctx.get(), _walkableRadius, *chf)) return out;
  WriteColumns(*chf, colX, colZ, standable);

  if (!rcBuildRegionsMonotone(_ctx.get(), *chf, _borderSize, MIN_REGION_AREA, MERGE_REGION_AREA)) return out;
  std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(_ctx.get(), *chf, MAX_CONTOUR_ERROR * _settings.CellSize, 0, *cset)) return out;
  if (cset->nconts == 0) return out;
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(_ctx.get(), *cset, VERTS_PER_POLY, *pmesh)) return out;
  if (pmesh->npolys == 0) return out;
  std::unique_ptr<rcPolyMeshDetail, DetailMeshDeleter> dmesh;
  if (RegionsHaveSteps(*chf)) {
    dmesh.reset(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(_ctx.get(), *pmesh, *chf, DETAIL_SAMPLE_VOXELS * _settings.CellSize,
                                         _settings.CellHeight, *dmesh))
      return out;
  }

  out.Nvp = pmesh->nvp;
  out.Verts.assign(pmesh->verts, pmesh->verts + size_t(pmesh->nverts) * 3);
  out.Polys.assign(pmesh->polys, pmesh->polys + size_t(pmesh->npolys) * 2 * size_t(pmesh->nvp));
  out.Areas.resize(size_t(pmesh->npolys));
  out.Flags.resize(size_t(pmesh->npolys));
  for (int i = 0; i < pmesh->npolys; ++i) {
    // Undoes the shift of RecastArea: a stored 4 becomes area 3 with flag 1 << 3 = 8. An area has
    // to stay below 16 for its bit to fit the 16-bit flags.
    const int area = int(pmesh->areas[i]) - 1;
    out.Areas[i] = uint8_t(area);
    out.Flags[i] = uint16_t(1u << area);
  }
  if (dmesh) {
    out.DetailMeshes.assign(dmesh->meshes, dmesh->meshes + size_t(dmesh->nmeshes) * 4);
    out.DetailVerts.assign(dmesh->verts, dmesh->verts + size_t(dmesh->nverts) * 3);
    out.DetailTris.assign(dmesh->tris, dmesh->tris + size_t(dmesh->ntris) * 4);
  }
  // Recast took the border off these bounds when it built the contours, so they match the
  // vertices, which count from the tile's own corner.
  out.Min = {pmesh->bmin[0], pmesh->bmin[1], pmesh->bmin[2]};
  out.Max = {pmesh->bmax[0], pmesh->bmax[1], pmesh->bmax[2]};
  out.CellSize = pmesh->cs;
  out.CellHeight = pmesh->ch;
  return out;
}

}  // namespace engine
