#include "game/level/FloorGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace game {

using engine::Vector3;

namespace {
constexpr float REACH = 1000.f;  // queries reach no further than this anyway
}

void FloorGrid::Refresh(int layerMask) {
  const std::uint64_t revision = engine::Physics::StaticPlacementRevision(layerMask);
  const engine::World* world = engine::World::Current();
  if (revision == _revision && layerMask == _layerMask && world == _world) return;
  _revision = revision;
  _world = world;
  _layerMask = layerMask;
  Build(layerMask);
}

void FloorGrid::Build(int layerMask) {
  _cells.clear();
  _usable = true;
  std::vector<engine::Collider*> found = engine::Physics::OverlapSphere(Vector3(0.f), REACH, layerMask,
                                                                         engine::QueryTriggerInteraction::Ignore);
  for (engine::Collider* c : found) {
    auto* box = dynamic_cast<engine::BoxCollider*>(c);
    // A moving body on these layers, or a shape the grid cannot stand for: ask physics instead.
    if (!box || c->attachedRigidbody() || !Add(*box)) {
      _usable = false;
      return;
    }
  }
  if (_cells.empty()) {
    _width = _depth = 0;
    return;
  }
  float minX = 1e30f, minZ = 1e30f, maxX = -1e30f, maxZ = -1e30f;
  for (const Cell& c : _cells) {
    minX = std::min(minX, c.centre.x - c.half.x);
    maxX = std::max(maxX, c.centre.x + c.half.x);
    minZ = std::min(minZ, c.centre.z - c.half.z);
    maxZ = std::max(maxZ, c.centre.z + c.half.z);
  }
  _minX = int(std::floor(minX));
  _minZ = int(std::floor(minZ));
  _width = int(std::floor(maxX)) - _minX + 1;
  _depth = int(std::floor(maxZ)) - _minZ + 1;
  // Each cell goes into every unit square its footprint overlaps, and into the square past an edge
  // only when the edge falls inside that square: a point on a whole-number line is looked up in the
  // squares on both sides, so unit cells need one square each, not four.
  std::vector<int> count(size_t(_width * _depth) + 1, 0);
  auto last = [](float max) { return std::floor(max) == max ? int(max) - 1 : int(std::floor(max)); };
  auto forSquares = [&](const Cell& c, auto&& f) {
    const float x0 = c.centre.x - c.half.x, x1 = c.centre.x + c.half.x;
    const float z0 = c.centre.z - c.half.z, z1 = c.centre.z + c.half.z;
    for (int z = int(std::floor(z0)); z <= std::max(int(std::floor(z0)), last(z1)); ++z)
      for (int x = int(std::floor(x0)); x <= std::max(int(std::floor(x0)), last(x1)); ++x) f(Bucket(x, z));
  };
  for (const Cell& c : _cells) forSquares(c, [&](int b) { ++count[size_t(b)]; });
  _start.assign(count.size(), 0);
  for (size_t b = 1; b < count.size(); ++b) _start[b] = _start[b - 1] + count[b - 1];
  _items.assign(size_t(_start.back()), 0);
  std::vector<int> fill(_start.begin(), _start.end() - 1);
  for (size_t i = 0; i < _cells.size(); ++i) forSquares(_cells[i], [&](int b) { _items[size_t(fill[size_t(b)]++)] = int(i); });
}

bool FloorGrid::Add(engine::BoxCollider& box) {
  Cell cell;
  cell.collider = &box;
  if (!box.FixedAlignedBox(cell.centre, cell.half)) return false;
  _cells.push_back(cell);
  return true;
}

// The same test a physics ray makes against a box it starts outside of: inside the footprint
// (edges count), and the top face lies ahead within the length. Rays along a cell's very edge
// may be answered otherwise than by physics, whose broadphase turns some of them away.
bool FloorGrid::OnTopWithin(const Cell& c, const Vector3& origin, float length) {
  const Vector3 o = origin - c.centre;
  if (std::fabs(o.x) > c.half.x || std::fabs(o.z) > c.half.z) return false;
  const float top = o.y - c.half.y;
  return top >= 0.f && top <= length;
}

bool FloorGrid::RayDownHits(const Vector3& origin, float length) const {
  if (_width == 0) return false;
  const float fx = std::floor(origin.x), fz = std::floor(origin.z);
  const int x = int(fx), z = int(fz);
  // On a whole-number line, the square behind it holds cells whose edge lies there.
  const int xFrom = fx == origin.x ? x - 1 : x, zFrom = fz == origin.z ? z - 1 : z;
  for (int bz = std::max(zFrom, _minZ); bz <= std::min(z, _minZ + _depth - 1); ++bz)
    for (int bx = std::max(xFrom, _minX); bx <= std::min(x, _minX + _width - 1); ++bx) {
      const int b = Bucket(bx, bz);
      for (int k = _start[size_t(b)]; k < _start[size_t(b) + 1]; ++k) {
        const Cell& c = _cells[size_t(_items[size_t(k)])];
        if (!OnTopWithin(c, origin, length)) continue;
        const engine::BoxCollider* live = c.collider.Get();
        if (live && live->inPhysics()) return true;
      }
    }
  return false;
}

// Whether the ray's segment comes within a millimetre of the cell: a hit needs a point on both,
// so cells this turns away are never hit, and physics decides on the rest.
bool FloorGrid::SegmentNears(const Cell& c, const Vector3& origin, const Vector3& dir, float length) {
  constexpr float NEAR = 1e-3f;
  float enter = 0.f, leave = length;
  for (int i = 0; i < 3; ++i) {
    const float o = origin[i] - c.centre[i], h = c.half[i] + NEAR;
    if (std::fabs(dir[i]) < 1e-12f) {
      if (std::fabs(o) > h) return false;
      continue;
    }
    float t1 = (-h - o) / dir[i], t2 = (h - o) / dir[i];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    if (enter > leave + NEAR) return false;
  }
  return true;
}

bool FloorGrid::RayHits(const Vector3& origin, const Vector3& direction, float length) const {
  // The same preparation as a physics ray: unit direction, the length cut to the query reach.
  const Vector3 dir = engine::math::Normalized(direction);
  if (_width == 0 || dir == Vector3(0.f) || !(length >= 0)) return false;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
  length = std::min(length, REACH);
  const Vector3 end = origin + dir * length;
  const bool down = dir == -engine::math::kUp;
  // A cell the ray meets at a point lies in that point's square, inside the ray's own bounds
  // (widened a little: the end point is rounded).
  constexpr float WIDEN = 1e-3f;
  const int x0 = std::max(_minX, int(std::floor(std::min(origin.x, end.x) - WIDEN)));
  const int x1 = std::min(_minX + _width - 1, int(std::floor(std::max(origin.x, end.x) + WIDEN)));
  const int z0 = std::max(_minZ, int(std::floor(std::min(origin.z, end.z) - WIDEN)));
  const int z1 = std::min(_minZ + _depth - 1, int(std::floor(std::max(origin.z, end.z) + WIDEN)));
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const int b = Bucket(x, z);
      for (int k = _start[size_t(b)]; k < _start[size_t(b) + 1]; ++k) {
        const Cell& c = _cells[size_t(_items[size_t(k)])];
        if (down ? !OnTopWithin(c, origin, length) : !SegmentNears(c, origin, dir, length)) continue;
        const engine::BoxCollider* live = c.collider.Get();
        if (!live) continue;
        // Straight down, physics hits every box whose top the cheap test finds, except along the
        // far edges of its bounds, which its broadphase turns away: those it answers itself.
        const bool farEdge = origin.x == c.centre.x + c.half.x || origin.z == c.centre.z + c.half.z;
        if (down && !farEdge ? live->inPhysics() : engine::Physics::RayReaches(*live, origin, direction, length))
          return true;
      }
    }
  return false;
}

}  // namespace game
