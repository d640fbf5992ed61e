/*
 * Turns a rectangle into triangles for plain, nine-slice and partly filled images, appending
 * positions, sprite coordinates and indices to the caller's mesh. Axis-aligned shapes go through
 * AddQuad, while the radial fill builds its own fan with the angle helpers. The shape builders do
 * not empty the mesh, so a caller reusing one has to call Clear first. Several shapes can share a
 * mesh because new indices start at the current vertex count.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::ui {

namespace {

constexpr float TWO_PI = 2.f * math::PI;

// Where a ray from the centre along `d` leaves the rectangle.
Vector2 OnEdge(const Rect& r, Vector2 d) {
  // Half the size over the direction gives the distance to the side on each axis, and the smaller
  // one is reached first. Near-zero components are skipped to avoid a division by zero: on a 200
  // by 100 rectangle, (0, -1) skips x and gives t = 50, the middle of the bottom edge.
  const Vector2 half = r.size() * 0.5f;
  float t = 1e30f;
  if (std::fabs(d.x) > 1e-7f) t = std::min(t, half.x / std::fabs(d.x));
  if (std::fabs(d.y) > 1e-7f) t = std::min(t, half.y / std::fabs(d.y));
  return r.center() + d * t;
}

// Angle from `from` to `to` along the sweep, in [0, 2 pi).
float SweepAngle(Vector2 from, Vector2 to, bool clockwise) {
  // Cross and dot product give a signed counter-clockwise angle. From (0, -1) to (-1, 0) it is
  // -pi/2, which the clockwise flip turns into a quarter turn forward.
  float a = std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to));
  if (clockwise) a = -a;
  return a < 0 ? a + TWO_PI : a;
}

Vector2 Rotate(Vector2 v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void ImageMesh::Clear() {
  positions.clear();
  uvs.clear();
  indices.clear();
}

void ImageMesh::AddQuad(Vector2 lo, Vector2 hi, Vector2 uvLo, Vector2 uvHi) {
  // The negated comparisons reject NaN along with empty and inverted quads.
  if (!(hi.x > lo.x) || !(hi.y > lo.y)) return;
  const auto first = std::uint32_t(positions.size());
  positions.insert(positions.end(), {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}});
  uvs.insert(uvs.end(), {uvLo, {uvHi.x, uvLo.y}, uvHi, {uvLo.x, uvHi.y}});
  indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

float ImageMesh::Area() const {
  float area = 0;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vector2 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

void ImageGeometry::Simple(const Rect& r, ImageMesh& out) { out.AddQuad(r.min(), r.max(), {0, 0}, {1, 1}); }

void ImageGeometry::Sliced(const Rect& r, Vector4 border, Vector4 uvBorder, ImageMesh& out) {
  border = glm::max(border, Vector4{0});
  // Borders of 30 and 30 on a width of 40 scale by 40/60 to 20 each, so the inner lines meet. The
  // sprite borders stay unscaled, so a corner's art is squeezed, not cropped.
  const float sx = border.x + border.z > r.width ? r.width / (border.x + border.z) : 1.f;
  const float sy = border.y + border.w > r.height ? r.height / (border.y + border.w) : 1.f;
  const std::array<float, 4> xs{r.x, r.x + border.x * sx, r.max().x - border.z * sx, r.max().x};
  const std::array<float, 4> ys{r.y, r.y + border.y * sy, r.max().y - border.w * sy, r.max().y};
  const std::array<float, 4> us{0, uvBorder.x, 1 - uvBorder.z, 1};
  const std::array<float, 4> vs{0, uvBorder.y, 1 - uvBorder.w, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      out.AddQuad({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]});
}

void ImageGeometry::Filled(const Rect& r, FillMethod method, int origin, float amount, bool clockwise,
                           ImageMesh& out) {
  amount = math::Clamp01(amount);
  if (amount <= 0) return;
  switch (method) {
    // The sprite coordinates are cut by the same fraction as the rectangle, so the image is
    // uncovered, not squeezed: amount 0.25 from the right on a width of 200 starts 150 in, at u =
    // 0.75. An origin other than 1 counts as 0.
    case FillMethod::Horizontal:
      if (origin == 1)
        out.AddQuad({r.max().x - r.width * amount, r.y}, r.max(), {1 - amount, 0}, {1, 1});
      else
        out.AddQuad(r.min(), {r.x + r.width * amount, r.max().y}, {0, 0}, {amount, 1});
      break;
    case FillMethod::Vertical:
      if (origin == 1)
        out.AddQuad({r.x, r.max().y - r.height * amount}, r.max(), {0, 1 - amount}, {1, 1});
      else
        out.AddQuad(r.min(), {r.max().x, r.y + r.height * amount}, {0, 0}, {1, amount});
      break;
    case FillMethod::Radial360:
      Radial(r, origin, amount, clockwise, out);
      break;
  }
}

// A fan about the centre through the start edge's middle, the corners inside the sweep and the
// point where the sweep ends.
void ImageGeometry::Radial(const Rect& r, int origin, float amount, bool clockwise, ImageMesh& out) {
  static constexpr Vector2 STARTS[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  const Vector2 start = STARTS[std::clamp(origin, 0, 3)];
  const float sweep = amount * TWO_PI;
  const Vector2 c = r.center();

  std::array<std::pair<float, Vector2>, 4> corners{};
  const Vector2 lo = r.min(), hi = r.max();
  const Vector2 points[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  // Sorting by angle along the sweep puts the corners in the order the rim meets them, whichever
  // edge it starts from.
  for (int i = 0; i < 4; ++i) corners[size_t(i)] = {SweepAngle(start, points[i] - c, clockwise), points[i]};
  std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });

  std::vector<Vector2> rim{OnEdge(r, start)};
  // Half a turn clockwise from the bottom of a square passes the corners at 45 and 135 degrees, so
  // the rim is start, two corners and end, which makes three triangles.
  for (auto& [angle, p] : corners)
    if (angle < sweep) rim.push_back(p);
  rim.push_back(OnEdge(r, Rotate(start, clockwise ? -sweep : sweep)));

  auto uv = [&](Vector2 p) { return r.width > 0 && r.height > 0 ? (p - lo) / r.size() : Vector2{0}; };
  const auto centre = std::uint32_t(out.positions.size());
  out.positions.push_back(c);
  out.uvs.push_back(uv(c));
  for (const Vector2& p : rim) {
    out.positions.push_back(p);
    out.uvs.push_back(uv(p));
  }
  for (std::uint32_t i = 1; i < std::uint32_t(rim.size()); ++i) out.indices.insert(out.indices.end(), {centre, centre + i, centre + i + 1});
}

}  // namespace engine::ui
