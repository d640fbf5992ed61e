#include "engine/nav/NavLinkPlacer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float START_INSET = 0.05f;    // link starts just inside the mesh edge
constexpr float LANDING_INSET = 0.2f;   // and ends this far past the far edge, when there is room
constexpr float MAX_EDGE_SLACK = 0.35f; // contour simplification may put the voxel edge this far out
constexpr float FEET_CLEARANCE = 0.2f;
constexpr float JUMP_MARGIN = 0.1f;
constexpr int TRAJECTORY_SEGMENTS = 6;
constexpr float DUPLICATE_DISTANCE = 0.25f;

Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }

}  // namespace

NavLinkPlacer::NavLinkPlacer(const NavSettings& settings) : _settings(settings) {
  _reach = settings.MaxJumpDistance;
  // Heights come in whole voxels; steps the mesh walks (the voxelised climb) count as level.
  _climbTolerance = (std::floor(settings.AgentClimb / settings.CellHeight + 1e-4f) + 0.5f) * settings.CellHeight;
}

float NavLinkPlacer::Reach() const { return _reach + 2.f * LANDING_INSET; }

void NavLinkPlacer::Place(const NavTilePolys& polys, const NavSurfaceGrid& ground, const NavSurfaceGrid& standable,
                          const NavGeometry& geometry, std::vector<NavLink>& out) {
  out.clear();
  _ground = &ground;
  _standable = &standable;
  _geometry = &geometry;
  // A link may only end in its own tile or a neighbour.
  const Vector3 tile = polys.Max - polys.Min;
  _endArea = {polys.Min - Vector3{tile.x, 0, tile.z} * 0.999f, polys.Max + Vector3{tile.x, 0, tile.z} * 0.999f};
  for (int p = 0; p < polys.PolyCount(); ++p) {
    const uint16_t* poly = polys.Poly(p);
    const int n = polys.PolyVertCount(p);
    Vector3 centre{0};
    for (int j = 0; j < n; ++j) centre += polys.Vertex(poly[j]);
    centre /= float(n);
    for (int j = 0; j < n; ++j) {
      // Real boundaries and tile-border edges; a border edge whose surface goes on into the next
      // tile is dropped by TryLink.
      const uint16_t nei = poly[polys.Nvp + j];
      if (nei != NavTilePolys::NO_NEIGHBOUR && !(nei & 0x8000)) continue;
      const Vector3 a = polys.Vertex(poly[j]), b = polys.Vertex(poly[(j + 1) % n]);
      const Vector3 along = Flat(b - a);
      const float len = glm::length(along);
      if (len < 1e-4f) continue;
      Vector3 outward = Vector3{along.z, 0, -along.x} / len;
      if (glm::dot(Flat(centre - a), outward) > 0) outward = -outward;
      PlaceAlongEdge(a, b, outward, out);
    }
  }
}

// Tried every two voxels, so that a narrow landing is not missed between samples; kept about
// LinkSpacing apart unless a link lands somewhere else.
void NavLinkPlacer::PlaceAlongEdge(const Vector3& a, const Vector3& b, const Vector3& outward,
                                   std::vector<NavLink>& out) {
  const float len = glm::length(Flat(b - a));
  const int samples = std::max(1, int(std::ceil(len / (2.f * _settings.CellSize))));
  const NavLink* last = nullptr;
  for (int s = 0; s < samples; ++s) {
    const float u = (float(s) + 0.5f) / float(samples);
    const Vector3 start = a + (b - a) * u - outward * START_INSET;
    std::optional<NavLink> link = TryLink(start, outward);
    if (!link) continue;
    if (last && math::Distance(last->Start, link->Start) < _settings.LinkSpacing &&
        math::Distance(last->End, link->End) < _settings.LinkSpacing)
      continue;
    const bool duplicate = std::any_of(out.begin(), out.end(), [&](const NavLink& l) {
      return math::Distance(l.Start, link->Start) < DUPLICATE_DISTANCE &&
             math::Distance(l.End, link->End) < DUPLICATE_DISTANCE;
    });
    if (duplicate) continue;
    out.push_back(*link);
    last = &out.back();
  }
}

std::optional<NavLink> NavLinkPlacer::TryLink(const Vector3& start, const Vector3& outward) {
  const float step = _settings.CellSize;
  auto heightNear = [](std::span<const float> heights, float y, float tolerance) {
    return std::any_of(heights.begin(), heights.end(), [&](float h) { return std::fabs(h - y) <= tolerance; });
  };
  auto at = [&](const NavSurfaceGrid& grid, float d) {
    return grid.HeightsAt(start.x + outward.x * d, start.z + outward.z * d);
  };
  // Step off the start surface; if it goes on, this is no edge (a tile border inside a floor).
  float d = step;
  while (d <= MAX_EDGE_SLACK && heightNear(at(*_standable, d), start.y, _climbTolerance)) d += step;
  if (d > MAX_EDGE_SLACK) return std::nullopt;

  // The first place to stand beyond, between the deepest drop and the highest jump. On the way,
  // note whether the ground falls away below the start's level: only then does the character
  // jump; ground that rises is a face it climbs.
  const float apex = _settings.JumpSpeed * _settings.JumpSpeed / (2.f * _settings.Gravity);
  const float lowest = start.y - _settings.MaxDropHeight;
  const float highest = start.y + std::max(_settings.MaxClimbHeight, apex);
  bool overGap = false;
  for (; d <= _reach; d += step) {
    // Walking outward, once off the baked area there is nothing more to find.
    if (!_standable->Contains(start.x + outward.x * d, start.z + outward.z * d)) break;
    if (!overGap) {
      std::span<const float> ground = at(*_ground, d);
      overGap = std::none_of(ground.begin(), ground.end(), [&](float h) { return h >= start.y - _climbTolerance; });
    }
    std::span<const float> heights = at(*_standable, d);
    auto it = std::find_if(heights.rbegin(), heights.rend(), [&](float h) { return h >= lowest && h <= highest; });
    if (it == heights.rend()) continue;
    const float h = *it;
    const float fine = step * 0.5f;
    if (heightNear(at(*_standable, d - fine), h, 2.f * _settings.CellHeight)) d -= fine;
    // Land a little inside the far surface, or halfway across a narrow one.
    float across = 0;
    for (float e = d + fine; e <= d + 2.f * LANDING_INSET && heightNear(at(*_standable, e), h, 2.f * _settings.CellHeight);
         e += fine)
      across = e - d;
    const float landing = d + std::min(LANDING_INSET, across * 0.5f);
    Vector3 end = start + outward * landing;
    end.y = h;
    if (end.x < _endArea.Min.x || end.x > _endArea.Max.x || end.z < _endArea.Min.z || end.z > _endArea.Max.z)
      return std::nullopt;
    return Classify(start, end, d, overGap);
  }
  return std::nullopt;
}

// `edgeGap`: distance from the start to the far surface's mesh edge; `overGap`: the ground under
// the way there breaks off, so the character jumps.
std::optional<NavLink> NavLinkPlacer::Classify(const Vector3& start, const Vector3& end, float edgeGap, bool overGap) {
  const float rise = end.y - start.y;
  const bool level = std::fabs(rise) <= _climbTolerance;
  // Unbroken ground at the same height is only a way round a wall, which the mesh knows.
  if (level && !overGap) return std::nullopt;
  // Both meshes stop an agent radius short of the face, so an adjacent face sits about two radii
  // out; the climb probe reaches a little further.
  const bool faceAdjacent = edgeGap <= 2.f * _settings.AgentRadius + 0.3f;
  if (rise > _climbTolerance && rise <= _settings.MaxClimbHeight && faceAdjacent)
    return NavLink{start, end, NavLinkKind::Climb};
  if (rise < -_settings.MaxDropHeight) return std::nullopt;
  if (rise >= -_climbTolerance) {
    // Over a gap: the feet must be above the far edge when the body's front reaches it.
    const float atFace = std::max(0.f, edgeGap - 2.f * _settings.AgentRadius);
    if (JumpHeightAt(atFace) < rise + JUMP_MARGIN) return std::nullopt;
  }
  if (!TrajectoryClear(start, end)) return std::nullopt;
  return NavLink{start, end, rise < -_climbTolerance ? NavLinkKind::Drop : NavLinkKind::Jump};
}

// Height above take-off after running `horizontal` units in the air.
float NavLinkPlacer::JumpHeightAt(float horizontal) const {
  const float t = horizontal / _settings.RunSpeed;
  return _settings.JumpSpeed * t - 0.5f * _settings.Gravity * t * t;
}

// The character runs at the landing point in the air and drops straight down once above it; the
// line of its feet and the line of its head must pass through nothing.
bool NavLinkPlacer::TrajectoryClear(const Vector3& start, const Vector3& end) {
  const NavGeometry& geometry = *_geometry;
  const Vector3 run = Flat(end - start);
  const float dist = glm::length(run);
  std::array<Vector3, TRAJECTORY_SEGMENTS + 2> points;
  NavBounds region{start, start};
  for (int i = 0; i <= TRAJECTORY_SEGMENTS; ++i) {
    const float s = float(i) / float(TRAJECTORY_SEGMENTS);
    points[i] = start + run * s + Vector3{0, JumpHeightAt(dist * s), 0};
    region.Encapsulate(points[i]);
  }
  points.back() = end;
  region.Encapsulate(end);
  region.Max.y += _settings.AgentHeight;
  geometry.ItemsOverlapping(region, false, _boxIds, _meshIds);
  if (_boxIds.empty() && _meshIds.empty()) return true;
  for (float lift : {FEET_CLEARANCE, _settings.AgentHeight - 0.1f}) {
    const Vector3 up{0, lift, 0};
    for (size_t i = 0; i + 1 < points.size(); ++i)
      if (geometry.SegmentBlocked(points[i] + up, points[i + 1] + up, _boxIds, _meshIds)) return false;
  }
  return true;
}

}  // namespace engine
