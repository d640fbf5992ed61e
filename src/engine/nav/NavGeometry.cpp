/*
 * Collects boxes and triangle meshes, and answers which of them lie near a region, whether a
 * segment hits them and where two collections differ. Input is checked on adding, so the later
 * steps can rely on finite coordinates and valid indices. The first region query builds a grid of
 * buckets over the XZ plane; adding or clearing drops it, and the next query builds it again. The
 * ids a query returns are what SegmentBlocked takes, so candidates are gathered first and tested
 * exactly afterwards.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "engine/platform/Log.h"

namespace engine {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool AreaOk(int area) {
  if (area >= 0 && area < NavArea::MAX_AREAS) return true;
  Log::Warning("NavGeometry: area " + std::to_string(area) + " out of range, item skipped");
  return false;
}

// Ties references for an x, then y, then z comparison, so the vector must outlive the key. NaN
// would break the ordering that std::sort needs; Finite keeps it out.
auto Key(const Vector3& v) { return std::tie(v.x, v.y, v.z); }

bool Less(const Vector3& a, const Vector3& b) { return Key(a) < Key(b); }

bool BoundsLess(const NavBounds& a, const NavBounds& b) {
  if (Less(a.Min, b.Min)) return true;
  if (Less(b.Min, a.Min)) return false;
  return Less(a.Max, b.Max);
}

bool BoxLess(const NavGeometry::Box& a, const NavGeometry::Box& b) {
  if (BoundsLess(a.Bounds, b.Bounds)) return true;
  if (BoundsLess(b.Bounds, a.Bounds)) return false;
  return a.Area < b.Area;
}

// Has to look at every field that Same compares: two meshes that differ but order as equal would
// cancel out in SymmetricDifference. The cheap fields come first, so vertex lists are rarely
// walked.
bool MeshLess(const NavGeometry::Mesh& a, const NavGeometry::Mesh& b) {
  if (BoundsLess(a.Bounds, b.Bounds)) return true;
  if (BoundsLess(b.Bounds, a.Bounds)) return false;
  if (a.Area != b.Area) return a.Area < b.Area;
  if (a.Indices != b.Indices) return a.Indices < b.Indices;
  return std::lexicographical_compare(a.Vertices.begin(), a.Vertices.end(), b.Vertices.begin(), b.Vertices.end(),
                                      Less);
}

bool Same(const NavGeometry::Box& a, const NavGeometry::Box& b) {
  return a.Bounds.Min == b.Bounds.Min && a.Bounds.Max == b.Bounds.Max && a.Area == b.Area;
}
bool Same(const NavGeometry::Mesh& a, const NavGeometry::Mesh& b) {
  return a.Bounds.Min == b.Bounds.Min && a.Bounds.Max == b.Bounds.Max && a.Area == b.Area && a.Indices == b.Indices &&
         a.Vertices == b.Vertices;
}

// The usual change keeps the order and only drops or only adds items: one walk finds them.
template <typename T>
bool OrderedDifference(const std::vector<T>& more, const std::vector<T>& fewer, std::vector<NavBounds>& out) {
  // Succeeds when `fewer` is `more` with some items left out. With more = A, B, C and fewer = A,
  // C, the walk matches A, reports B and matches C.
  if (more.size() < fewer.size()) return false;
  const size_t mark = out.size();
  size_t j = 0;
  for (size_t i = 0; i < more.size(); ++i) {
    if (j < fewer.size() && Same(more[i], fewer[j]))
      ++j;
    else
      out.push_back(more[i].Bounds);
  }
  if (j == fewer.size()) return true;
  // `fewer` holds something that `more` lacks, so the bounds pushed here are withdrawn, while
  // those of earlier calls stay.
  out.resize(mark);
  return false;
}

// Items of `a` missing from `b` and the other way round, as bounds.
template <typename T, typename L>
void SymmetricDifference(const std::vector<T>& a, const std::vector<T>& b, L less, std::vector<NavBounds>& out) {
  // Tried in both directions, for pure removals and pure additions. Equal lists also end here,
  // with nothing reported.
  if (OrderedDifference(a, b, out) || OrderedDifference(b, a, out)) return;
  std::vector<T> sa = a, sb = b;
  std::sort(sa.begin(), sa.end(), less);
  std::sort(sb.begin(), sb.end(), less);
  std::vector<T> diff;
  // Counts duplicates: an item held twice in `a` and once in `b` is reported once. A mere change
  // of order reports nothing.
  std::set_symmetric_difference(sa.begin(), sa.end(), sb.begin(), sb.end(), std::back_inserter(diff), less);
  for (const T& item : diff) out.push_back(item.Bounds);
}

// Slab test of the segment a->b against a box; grazing contact does not count.
bool SegmentHitsBox(const Vector3& a, const Vector3& b, const NavBounds& box) {
  constexpr float SKIN = 1e-4f;
  // The part of the segment still inside the slabs seen so far. Going from x = 0 to 4 through a
  // box from 1 to 2 narrows it to about 0.25..0.5. A segment wholly inside the box keeps 0..1 and
  // counts as a hit.
  float t0 = 0.f, t1 = 1.f;
  const Vector3 d = b - a;
  for (int i = 0; i < 3; ++i) {
    const float lo = box.Min[i] + SKIN, hi = box.Max[i] - SKIN;
    // Parallel to this pair of faces: dividing by d[i] would be meaningless, so the start point
    // alone decides.
    if (std::fabs(d[i]) < 1e-9f) {
      if (a[i] <= lo || a[i] >= hi) return false;
      continue;
    }
    float ta = (lo - a[i]) / d[i], tb = (hi - a[i]) / d[i];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

// Moller-Trumbore, both faces.
bool SegmentHitsTriangle(const Vector3& a, const Vector3& b, const Vector3& v0, const Vector3& v1,
                         const Vector3& v2) {
  const Vector3 d = b - a, e1 = v1 - v0, e2 = v2 - v0;
  const Vector3 p = glm::cross(d, e2);
  const float det = glm::dot(e1, p);
  // The segment runs parallel to the triangle's plane, or the triangle has no area.
  if (std::fabs(det) < 1e-12f) return false;
  const float inv = 1.f / det;
  const Vector3 s = a - v0;
  const float u = glm::dot(s, p) * inv;
  if (u < 0.f || u > 1.f) return false;
  const Vector3 q = glm::cross(s, e1);
  const float v = glm::dot(d, q) * inv;
  if (v < 0.f || u + v > 1.f) return false;
  const float t = glm::dot(e2, q) * inv;
  // Strict at both ends, so a segment that merely starts or ends on the triangle is not blocked by
  // it.
  return t > 0.f && t < 1.f;
}

}  // namespace

bool NavGeometry::AddBox(const Vector3& min, const Vector3& max, int area) {
  if (!Finite(min) || !Finite(max)) {
    Log::Warning("NavGeometry: box with a non-finite corner skipped");
    return false;
  }
  if (!AreaOk(area)) return false;
  // The corners may come in any order; sorting them per axis keeps Min <= Max, which the overlap
  // tests and the buckets need.
  _boxes.push_back({{glm::min(min, max), glm::max(min, max)}, area});
  _buckets.reset();
  return true;
}

bool NavGeometry::AddTriangles(std::vector<Vector3> vertices, std::vector<int> indices, int area) {
  if (!AreaOk(area)) return false;
  if (indices.size() % 3 != 0) {
    Log::Warning("NavGeometry: index count " + std::to_string(indices.size()) + " is not a multiple of 3, mesh skipped");
    return false;
  }
  for (int i : indices) {
    if (i < 0 || size_t(i) >= vertices.size()) {
      Log::Warning("NavGeometry: index " + std::to_string(i) + " out of range, mesh skipped");
      return false;
    }
  }
  if (!std::all_of(vertices.begin(), vertices.end(), Finite)) {
    Log::Warning("NavGeometry: mesh with a non-finite vertex skipped");
    return false;
  }
  // A mesh without triangles is accepted but not stored; the line that seeds the bounds needs a
  // first index.
  if (indices.empty()) return true;
  Mesh m;
  m.Area = area;
  m.Bounds = {vertices[indices[0]], vertices[indices[0]]};
  // Goes through the indices, so vertices that no triangle uses do not enlarge the bounds.
  for (int i : indices) m.Bounds.Encapsulate(vertices[i]);
  m.Vertices = std::move(vertices);
  m.Indices = std::move(indices);
  _meshes.push_back(std::move(m));
  _buckets.reset();
  return true;
}

void NavGeometry::Clear() {
  _boxes.clear();
  _meshes.clear();
  _buckets.reset();
}

std::optional<NavBounds> NavGeometry::Bounds() const {
  std::optional<NavBounds> out;
  auto add = [&](const NavBounds& b) {
    if (out)
      out->Encapsulate(b);
    else
      out = b;
  };
  for (const Box& b : _boxes) add(b.Bounds);
  for (const Mesh& m : _meshes) add(m.Bounds);
  return out;
}

void NavGeometry::BuildBuckets() const {
  constexpr int MAX_SIDE = 512;
  Buckets b;
  const std::optional<NavBounds> all = Bounds();
  if (all) {
    const float span = std::max(all->Max.x - all->Min.x, all->Max.z - all->Min.z);
    // Buckets are at least 1 unit wide and grow with the scene to limit their number: a span of
    // 2048 gives a size of 4 and 513 buckets along that side. The extra one holds items at the
    // maximum edge.
    b.Size = std::max(1.f, span / float(MAX_SIDE));
    b.OriginX = all->Min.x;
    b.OriginZ = all->Min.z;
    b.Width = int((all->Max.x - all->Min.x) / b.Size) + 1;
    b.Depth = int((all->Max.z - all->Min.z) / b.Size) + 1;
  }
  // Two passes: count per bucket, then fill.
  b.Start.assign(size_t(b.Width) * size_t(b.Depth) + 1, 0);
  auto forBuckets = [&](const NavBounds& bounds, auto&& fn) {
    // Plain truncation is enough, as the origin is the minimum over all items and these offsets
    // are not negative.
    const int x0 = int((bounds.Min.x - b.OriginX) / b.Size), x1 = std::min(int((bounds.Max.x - b.OriginX) / b.Size), b.Width - 1);
    const int z0 = int((bounds.Min.z - b.OriginZ) / b.Size), z1 = std::min(int((bounds.Max.z - b.OriginZ) / b.Size), b.Depth - 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) fn(size_t(z) * size_t(b.Width) + size_t(x));
  };
  auto each = [&](auto&& fn) {
    for (size_t i = 0; i < _boxes.size(); ++i) forBuckets(_boxes[i].Bounds, [&](size_t k) { fn(k, int(i)); });
    // Boxes and meshes share one list of ints: box i is stored as i, mesh i as -1 - i, so mesh 0
    // is -1 and the sign tells them apart.
    for (size_t i = 0; i < _meshes.size(); ++i) forBuckets(_meshes[i].Bounds, [&](size_t k) { fn(k, -1 - int(i)); });
  };
  each([&](size_t k, int) { b.Start[k + 1]++; });
  // Turns counts into offsets: buckets holding 2, 0 and 3 items give Start = 0, 2, 2, 5, and
  // bucket k owns Items[Start[k]] up to, not including, Items[Start[k + 1]].
  for (size_t k = 1; k < b.Start.size(); ++k) b.Start[k] += b.Start[k - 1];
  b.Items.resize(size_t(b.Start.back()));
  // Write positions that advance while filling; Start itself must stay unchanged for the queries.
  std::vector<int> fill(b.Start.begin(), b.Start.end() - 1);
  each([&](size_t k, int item) { b.Items[size_t(fill[k]++)] = item; });
  // 0 means not seen yet; a query's number is never 0.
  _boxSeen.assign(_boxes.size(), 0);
  _meshSeen.assign(_meshes.size(), 0);
  _buckets = std::move(b);
}

void NavGeometry::ItemsOverlapping(const NavBounds& region, bool xzOnly, std::vector<int>& boxIds,
                                   std::vector<int>& meshIds) const {
  boxIds.clear();
  meshIds.clear();
  if (Empty()) return;
  if (!_buckets) BuildBuckets();
  const Buckets& b = *_buckets;
  // Although the method is const, it changes the marks and may build the buckets, so calls on one
  // object must not run at the same time.
  if (++_query == 0) {  // wrapped: forget old marks
    std::fill(_boxSeen.begin(), _boxSeen.end(), 0);
    std::fill(_meshSeen.begin(), _meshSeen.end(), 0);
    _query = 1;
  }
  auto hit = [&](const NavBounds& bounds) { return xzOnly ? bounds.OverlapsXZ(region) : bounds.Overlaps(region); };
  // floor matters for regions left of the origin: an offset of -0.5 must give -1, which leaves the
  // loop empty when it is the upper end, while a cast alone would give bucket 0.
  const int x0 = std::max(0, int(std::floor((region.Min.x - b.OriginX) / b.Size)));
  const int z0 = std::max(0, int(std::floor((region.Min.z - b.OriginZ) / b.Size)));
  const int x1 = std::min(b.Width - 1, int(std::floor((region.Max.x - b.OriginX) / b.Size)));
  const int z1 = std::min(b.Depth - 1, int(std::floor((region.Max.z - b.OriginZ) / b.Size)));
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const size_t k = size_t(z) * size_t(b.Width) + size_t(x);
      for (int n = b.Start[k]; n < b.Start[k + 1]; ++n) {
        const int item = b.Items[size_t(n)];
        uint32_t& seen = item >= 0 ? _boxSeen[item] : _meshSeen[-1 - item];
        // An item lies in every bucket its bounds touch; the mark keeps it from being tested and
        // returned twice.
        if (seen == _query) continue;
        seen = _query;
        if (item >= 0 && hit(_boxes[item].Bounds)) boxIds.push_back(item);
        if (item < 0 && hit(_meshes[-1 - item].Bounds)) meshIds.push_back(-1 - item);
      }
    }
  }
  // Callers see items in the order they were added, whatever the buckets.
  std::sort(boxIds.begin(), boxIds.end());
  std::sort(meshIds.begin(), meshIds.end());
}

// The ids index the lists directly, so they must come from this geometry and not from before a
// Clear.
bool NavGeometry::SegmentBlocked(const Vector3& a, const Vector3& b, const std::vector<int>& boxIds,
                                 const std::vector<int>& meshIds) const {
  for (int i : boxIds)
    if (SegmentHitsBox(a, b, _boxes[i].Bounds)) return true;
  for (int i : meshIds) {
    const Mesh& m = _meshes[i];
    for (size_t t = 0; t + 2 < m.Indices.size(); t += 3)
      if (SegmentHitsTriangle(a, b, m.Vertices[m.Indices[t]], m.Vertices[m.Indices[t + 1]],
                              m.Vertices[m.Indices[t + 2]]))
        return true;
  }
  return false;
}

// A moved box yields two entries, its old and its new bounds, so both places count as changed.
std::vector<NavBounds> NavGeometry::Difference(const NavGeometry& a, const NavGeometry& b) {
  std::vector<NavBounds> out;
  SymmetricDifference(a._boxes, b._boxes, BoxLess, out);
  SymmetricDifference(a._meshes, b._meshes, MeshLess, out);
  return out;
}

}  // namespace engine
