#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// The walkable polygons of one tile as voxelisation left them, kept so that the tile's links can
// be redone without voxelising it again.
struct NavTilePolys {
  static constexpr uint16_t NO_NEIGHBOUR = 0xffff;

  std::vector<uint16_t> Verts;  // (x, y, z) in voxels from Min
  std::vector<uint16_t> Polys;  // per polygon: Nvp vertex ids, then Nvp neighbour ids
  std::vector<uint8_t> Areas;
  std::vector<uint16_t> Flags;
  // Height detail: per polygon (vertex base, vertex count, triangle base, triangle count); extra
  // vertices in world space; triangles as three indices (polygon vertices first) and edge flags.
  std::vector<uint32_t> DetailMeshes;
  std::vector<float> DetailVerts;
  std::vector<uint8_t> DetailTris;
  int Nvp = 6;
  Vector3 Min{0};  // core bounds of the tile
  Vector3 Max{0};
  float CellSize = 0;
  float CellHeight = 0;

  bool Empty() const { return Areas.empty(); }
  int PolyCount() const { return int(Areas.size()); }
  int VertCount() const { return int(Verts.size() / 3); }
  Vector3 Vertex(int i) const {
    return {Min.x + float(Verts[i * 3]) * CellSize, Min.y + float(Verts[i * 3 + 1]) * CellHeight,
            Min.z + float(Verts[i * 3 + 2]) * CellSize};
  }
  const uint16_t* Poly(int p) const { return &Polys[size_t(p) * 2 * Nvp]; }
  int PolyVertCount(int p) const {
    const uint16_t* poly = Poly(p);
    int n = 0;
    while (n < Nvp && poly[n] != NO_NEIGHBOUR) ++n;
    return n;
  }
};

}  // namespace engine
