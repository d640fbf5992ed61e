/*
 * Checks how NavGeometry takes in boxes and triangle meshes and how Difference compares two
 * geometries. Refused input must return false, log once and leave the stored items alone.
 * Difference works on bounds and must not depend on the order in which items were added.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/nav/NavGeometry.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

TEST(NavGeometryTest, BadItemsAreRefusedWithOneLogLineAndTheRestKept) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each case breaks a single rule: index 3 is one past the three vertices given, and MAX_AREAS is
  // the first area number out of range.
  const struct {
    const char* name;
    std::function<bool(NavGeometry&)> add;
  } cases[] = {
      {"non-finite corner", [&](NavGeometry& g) { return g.AddBox({0, nan, 0}, {1, 1, 1}); }},
      {"area too high", [](NavGeometry& g) { return g.AddBox({0, 0, 0}, {1, 1, 1}, NavArea::MAX_AREAS); }},
      {"negative area", [](NavGeometry& g) { return g.AddTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}, -1); }},
      {"index out of range", [](NavGeometry& g) { return g.AddTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}); }},
      {"partial triangle", [](NavGeometry& g) { return g.AddTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}); }},
      {"non-finite vertex",
       [&](NavGeometry& g) { return g.AddTriangles({{0, 0, 0}, {1, 0, nan}, {0, 0, 1}}, {0, 1, 2}); }},
  };
  for (const auto& c : cases) {
    NavGeometry g;
    // A good box goes in first, so a count of 1 afterwards shows both that it was kept and that
    // the bad item was not added.
    ASSERT_TRUE(g.AddBox({0, -1, 0}, {1, 0, 1}));
    testsupport::LogCapture log;
    EXPECT_FALSE(c.add(g)) << c.name;
    EXPECT_EQ(log.lines.size(), 1u) << c.name;
    EXPECT_EQ(g.boxes().size(), 1u) << c.name;
    EXPECT_TRUE(g.meshes().empty()) << c.name;
  }
}

TEST(NavGeometryTest, BoxCornersMayComeInAnyOrder) {
  NavGeometry g;
  // Minimum and maximum are taken per axis, since neither corner given is the lower one on purpose
  // of the caller's order.
  ASSERT_TRUE(g.AddBox({1, 0, 1}, {0, -1, 0}));
  EXPECT_EQ(g.boxes()[0].Bounds.Min, Vector3(0, -1, 0));
  EXPECT_EQ(g.boxes()[0].Bounds.Max, Vector3(1, 0, 1));
}

TEST(NavGeometryTest, DifferenceNamesEveryItemOnlyOneSideHasWhateverTheOrder) {
  NavGeometry a, b;
  for (int i = 0; i < 4; ++i) a.AddBox({float(i), -1, 0}, {float(i) + 1, 0, 1});
  // Added in reverse and without box 2, so comparing item by item in order would report far too
  // much.
  for (int i = 3; i >= 0; --i)
    if (i != 2) b.AddBox({float(i), -1, 0}, {float(i) + 1, 0, 1});
  b.AddBox({0, 0, 0}, {1, 0.5f, 1});                            // a block added on top
  b.AddBox({3, -1, 0}, {4, 0, 1});                              // a second copy counts too
  a.AddTriangles({{0, 0, 5}, {1, 0, 5}, {0, 0, 6}}, {0, 1, 2});  // same mesh on both sides
  b.AddTriangles({{0, 0, 5}, {1, 0, 5}, {0, 0, 6}}, {0, 1, 2});

  const std::vector<NavBounds> diff = NavGeometry::Difference(a, b);
  // The three are box 2, found only in a, the block found only in b, and the copy of box 3 left
  // over once a's single one is matched. The shared mesh cancels out.
  ASSERT_EQ(diff.size(), 3u);
  auto has = [&](Vector3 min, Vector3 max) {
    return std::any_of(diff.begin(), diff.end(), [&](const NavBounds& d) { return d.Min == min && d.Max == max; });
  };
  EXPECT_TRUE(has({2, -1, 0}, {3, 0, 1}));
  EXPECT_TRUE(has({0, 0, 0}, {1, 0.5f, 1}));
  EXPECT_TRUE(has({3, -1, 0}, {4, 0, 1}));
  EXPECT_TRUE(NavGeometry::Difference(a, a).empty());
}

}  // namespace
