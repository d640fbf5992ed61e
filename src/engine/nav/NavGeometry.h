#pragma once
// The input of a navigation bake: solid geometry handed over by the caller, which decides what is
// walkable. Only upward-facing surfaces of walkable items become mesh; every item blocks.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavBounds.h"

namespace engine {

class NavGeometry {
 public:
  struct Box {
    NavBounds Bounds;
    int Area = NavArea::WALKABLE;
  };
  struct Mesh {
    NavBounds Bounds;
    int Area = NavArea::WALKABLE;
    std::vector<Vector3> Vertices;
    std::vector<int> Indices;  // three per triangle
  };

  // A solid box, e.g. a level cell; its top is walked on in `area`. False (and one log line) for
  // non-finite corners or an area outside [0, NavArea::MAX_AREAS).
  bool AddBox(const Vector3& min, const Vector3& max, int area = NavArea::WALKABLE);
  // Triangles; those flatter than the agent's slope limit are walked on in `area`. False (and one
  // log line) for a bad index, a non-finite vertex, an index count not a multiple of three or a
  // bad area.
  bool AddTriangles(std::vector<Vector3> vertices, std::vector<int> indices, int area = NavArea::WALKABLE);
  void Clear();

  bool Empty() const { return _boxes.empty() && _meshes.empty(); }
  const std::vector<Box>& boxes() const { return _boxes; }
  const std::vector<Mesh>& meshes() const { return _meshes; }
  // Bounds of everything; none when empty.
  std::optional<NavBounds> Bounds() const;

  // Whether the segment passes through any of the listed items (ids from ItemsOverlapping, so a
  // caller gathers the items near its segments once and tests many segments against them).
  bool SegmentBlocked(const Vector3& a, const Vector3& b, const std::vector<int>& boxIds,
                      const std::vector<int>& meshIds) const;
  // Ids of the items whose bounds overlap `region` (seen from above when `xzOnly`).
  void ItemsOverlapping(const NavBounds& region, bool xzOnly, std::vector<int>& boxIds,
                        std::vector<int>& meshIds) const;

  // Bounds of every item in `a` that is not in `b` and of every item of `b` not in `a`, items
  // compared by value.
  static std::vector<NavBounds> Difference(const NavGeometry& a, const NavGeometry& b);

 private:
  // Items by the unit squares (seen from above) their bounds touch; built on the first query.
  struct Buckets {
    float Size = 1;
    float OriginX = 0, OriginZ = 0;
    int Width = 0, Depth = 0;
    std::vector<int> Start;  // per bucket, into Items; one more at the end
    std::vector<int> Items;  // box id, or -1 - mesh id
  };
  void BuildBuckets() const;

  std::vector<Box> _boxes;
  std::vector<Mesh> _meshes;
  mutable std::optional<Buckets> _buckets;
  mutable std::vector<uint32_t> _boxSeen, _meshSeen;
  mutable uint32_t _query = 0;
};

}  // namespace engine
