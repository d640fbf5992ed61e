#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ImageGeometry.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Whether `p` lies inside one of the mesh's triangles.
bool Covers(const ImageMesh& m, Vector2 p) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vector2 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
    auto side = [](Vector2 u, Vector2 v, Vector2 q) { return (v.x - u.x) * (q.y - u.y) - (v.y - u.y) * (q.x - u.x); };
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

ImageMesh Fill(const Rect& r, FillMethod method, int origin, float amount, bool clockwise = true) {
  ImageMesh m;
  ImageGeometry::Filled(r, method, origin, amount, clockwise, m);
  return m;
}

}  // namespace

TEST(ImageGeometryTest, LinearFillsCutTheRectangleAndItsSpriteAlike) {
  const Rect r{10, 20, 200, 100};
  ImageMesh m = Fill(r, FillMethod::Horizontal, 0, 0.25f);
  ASSERT_EQ(m.positions.size(), 4u);
  EXPECT_FLOAT_EQ(m.positions[2].x, 60);  // 10 + 200 / 4
  EXPECT_FLOAT_EQ(m.uvs[2].x, 0.25f);
  m = Fill(r, FillMethod::Horizontal, 1, 0.25f);  // from the right
  EXPECT_FLOAT_EQ(m.positions[0].x, 160);
  EXPECT_FLOAT_EQ(m.uvs[0].x, 0.75f);
  m = Fill(r, FillMethod::Vertical, 1, 0.5f);  // from the top
  EXPECT_FLOAT_EQ(m.positions[0].y, 70);
  EXPECT_FLOAT_EQ(m.Area(), 200 * 50);
  EXPECT_TRUE(Fill(r, FillMethod::Horizontal, 0, 0).indices.empty());
  EXPECT_FLOAT_EQ(Fill(r, FillMethod::Horizontal, 0, 7).Area(), 200 * 100);  // clamped to full
}

TEST(ImageGeometryTest, RadialFillSweepsTheSquareInEighths) {
  const Rect square{-1, -1, 2, 2};
  for (int eighths = 0; eighths <= 8; ++eighths) {
    const float amount = float(eighths) / 8;
    // Each eighth of a turn from an edge's middle to a corner covers an eighth of the square.
    EXPECT_NEAR(Fill(square, FillMethod::Radial360, 2, amount).Area(), 4 * amount, 1e-4f) << eighths;
  }
  // A wide rectangle is halved by half a turn whatever its shape.
  EXPECT_NEAR(Fill({0, 0, 300, 40}, FillMethod::Radial360, 0, 0.5f).Area(), 300 * 40 * 0.5f, 1e-2f);
}

TEST(ImageGeometryTest, RadialFillStartsAtItsOriginAndTurnsTheChosenWay) {
  const Rect square{-1, -1, 2, 2};
  // A quarter from the top, clockwise: the top-right quarter.
  ImageMesh m = Fill(square, FillMethod::Radial360, 2, 0.25f);
  EXPECT_TRUE(Covers(m, {0.5f, 0.5f}));
  EXPECT_FALSE(Covers(m, {-0.5f, 0.5f}));
  EXPECT_FALSE(Covers(m, {0.5f, -0.5f}));
  // Anticlockwise: the top-left quarter.
  m = Fill(square, FillMethod::Radial360, 2, 0.25f, false);
  EXPECT_TRUE(Covers(m, {-0.5f, 0.5f}));
  EXPECT_FALSE(Covers(m, {0.5f, 0.5f}));
  // 30 degrees from the bottom, clockwise: towards the left, below the centre.
  m = Fill(square, FillMethod::Radial360, 0, 30.f / 360.f);
  EXPECT_TRUE(Covers(m, {-0.2f, -0.9f}));
  EXPECT_FALSE(Covers(m, {-0.9f, -0.2f}));
  EXPECT_FALSE(Covers(m, {0.2f, -0.9f}));
  // Sprite coordinates follow the positions.
  for (size_t i = 0; i < m.positions.size(); ++i) {
    EXPECT_NEAR(m.uvs[i].x, (m.positions[i].x + 1) / 2, 1e-5f);
    EXPECT_NEAR(m.uvs[i].y, (m.positions[i].y + 1) / 2, 1e-5f);
  }
}

TEST(ImageGeometryTest, SlicedKeepsCornersAndShrinksThemWhenTooBig) {
  ImageMesh m;
  ImageGeometry::Sliced({0, 0, 300, 100}, {20, 10, 30, 40}, {0.25f, 0.25f, 0.25f, 0.25f}, m);
  ASSERT_EQ(m.positions.size(), 9u * 4);
  // Bottom-left slice: the corner at its size, with the corner of the sprite.
  EXPECT_EQ(m.positions[2], (Vector2{20, 10}));
  EXPECT_EQ(m.uvs[2], (Vector2{0.25f, 0.25f}));
  // Top-right slice.
  EXPECT_EQ(m.positions[8 * 4], (Vector2{270, 60}));
  EXPECT_EQ(m.uvs[8 * 4], (Vector2{0.75f, 0.75f}));
  EXPECT_FLOAT_EQ(m.Area(), 300 * 100);

  m.Clear();
  ImageGeometry::Sliced({0, 0, 30, 100}, {20, 0, 40, 0}, {0.25f, 0, 0.25f, 0}, m);  // 60 of border in 30
  EXPECT_FLOAT_EQ(m.positions[2].x, 10);
  EXPECT_FLOAT_EQ(m.Area(), 30 * 100);
}
