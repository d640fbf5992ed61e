/*
 * Bakes small levels, most of them drawn as text, and checks the paths, links, nearest points and
 * triangles the mesh answers with. The fixture's Bake remembers the rows so that Path can turn
 * cells into points, and Path leaves FindPath's result in _found, which has to be read before the
 * next query overwrites it. Two parameterised fixtures run the same checks over a table of gaps
 * and of block heights.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/nav/CellLevel.h"
#include "engine/nav/NavMesh.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace navtest;

namespace {

// Each area is one bit of the mask, so clearing the JUMP bit forbids that area and keeps the rest.
constexpr uint32_t WITHOUT_LINKS = NavArea::ALL_AREAS & ~(1u << NavArea::JUMP);

class NavMeshTest : public ::testing::Test {
 protected:
  // Keeps the rows because cell-based Path calls need the block heights. Tests that build their
  // own geometry call _mesh.Bake directly and must query with points instead.
  void Bake(const Rows& rows) {
    _rows = rows;
    _mesh.Bake(CellLevel(rows));
  }
  NavPath Path(const Vector3& from, const Vector3& to, uint32_t mask = NavArea::ALL_AREAS) {
    NavPath path;
    _found = _mesh.FindPath(from, to, mask, path);
    return path;
  }
  // Needs a Bake first, as Top indexes _rows. A cell stands for the centre of its top: cell (2, 2)
  // holding '2' becomes (2.5, 0.5, 2.5).
  NavPath Path(Cell from, Cell to, uint32_t mask = NavArea::ALL_AREAS) {
    return Path(Top(_rows, from.first, from.second), Top(_rows, to.first, to.second), mask);
  }
  // Index of the first corner whose step to the next one crosses x = `x`, -1 when none does.
  static int CrossingAt(const NavPath& path, float x) {
    // The product is negative only if the two corners lie strictly on opposite sides of x. Writing
    // i + 1 < size() also copes with an empty path, where size() - 1 would wrap round.
    for (size_t i = 0; i + 1 < path.Corners.size(); ++i)
      if ((path.Corners[i].x - x) * (path.Corners[i + 1].x - x) < 0) return int(i);
    return -1;
  }

  Rows _rows;
  NavMesh _mesh;
  bool _found = false;
};

TEST_F(NavMeshTest, OpenFloorGivesTwoCornersAcrossTiles) {
  Bake(Rows(12, std::string(12, '.')));  // 3 x 3 tiles
  // Both ends lie 0.6 from the nearest edges, clear of the rim that the agent radius takes off, so
  // the corners must match them exactly rather than be moved onto the mesh.
  NavPath path = Path(Vector3{0.6f, 0, 0.6f}, Vector3{11.4f, 0, 10.9f});
  ASSERT_TRUE(_found);
  EXPECT_EQ(path.Status, NavPathStatus::Complete);
  ASSERT_EQ(path.Corners.size(), 2u);
  EXPECT_NEAR(Flat(path.Corners[0], {0.6f, 0, 0.6f}), 0, 1e-3);
  EXPECT_NEAR(Flat(path.Corners[1], {11.4f, 0, 10.9f}), 0, 1e-3);
  // Heights are compared within 0.06, slightly more than one 0.05 voxel.
  EXPECT_NEAR(path.Corners[1].y, 0, 0.06);
}

TEST_F(NavMeshTest, PathToWhereItStandsStillHasBothEnds) {
  // Path followers step to corner 1 right away, so it must exist.
  Bake(Rows(4, "...."));
  NavPath path = Path(Vector3{1.5f, 0, 1.5f}, Vector3{1.5f, 0.02f, 1.5f});
  ASSERT_TRUE(_found);
  ASSERT_EQ(path.Corners.size(), 2u);
  EXPECT_NEAR(Flat(path.Corners[0], path.Corners[1]), 0, 1e-4);
}

TEST_F(NavMeshTest, HoleTooWideToJumpForcesADetour) {
  Bake({
      ".........",
      "...   ...",
      "...   ...",
      "...   ...",
      "...   ...",
      "...   ...",
      ".........",
  });
  // Straight across is 6 units, from (1.5, 3.5) to (7.5, 3.5). The hole covers z 1 to 6, so either
  // way round goes about 2.8 units out and back again.
  NavPath path = Path(Cell{1, 3}, Cell{7, 3});
  ASSERT_TRUE(_found);
  EXPECT_EQ(path.Status, NavPathStatus::Complete);
  EXPECT_GT(path.Corners.size(), 2u);
  EXPECT_GT(PathLength(path), 6.f + 3.f);  // round a side, not straight over
  // No point of the way is over the hole or within the agent radius of it.
  for (size_t i = 0; i + 1 < path.Corners.size(); ++i) {
    // Samples along each segment, because two good corners can still have a segment between them
    // that cuts over the hole.
    for (float t = 0; t <= 1.f; t += 0.05f) {
      const Vector3 p = path.Corners[i] + (path.Corners[i + 1] - path.Corners[i]) * t;
      // Distance from p to the hole's rectangle, x 3 to 6 and z 1 to 6: each part is 0 while p is
      // within that span. At (2.6, 0.7) the parts are 0.4 and 0.3, giving 0.5; over the hole the
      // result is 0.
      const float dx = std::max({3 - p.x, 0.f, p.x - 6}), dz = std::max({1 - p.z, 0.f, p.z - 6});
      EXPECT_GT(std::hypot(dx, dz), 0.29f) << p.x << " " << p.z;
    }
  }
}

// The gap must take the same columns in every row, leaving no way round, and sit in the middle,
// since the test reads its edges from the first row and looks for a crossing at half the width.
struct GapCase {
  const char* name;
  Rows rows;
  NavPathStatus expected;
};

class NavGapTest : public NavMeshTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(NavGapTest, GapsWithinJumpingReachGetALink) {
  Bake(GetParam().rows);
  const int cols = int(GetParam().rows[0].size());
  NavPath path = Path(Cell{0, 1}, Cell{cols - 1, 1});
  ASSERT_TRUE(_found);
  EXPECT_EQ(path.Status, GetParam().expected);
  // Half the width is the middle of the gap: 3.5 for the seven columns of OneCell, whose gap runs
  // from 3 to 4.
  const int jump = CrossingAt(path, float(cols) * 0.5f);
  if (GetParam().expected == NavPathStatus::Complete) {
    // The straight path runs to the link's start at the near edge, then to its end past the far one.
    ASSERT_GE(jump, 0);
    // Left edge of the first missing cell and right edge of the last one. For OneCell these are 3
    // and 4, so the jump must start between 2.4 and 3 and land between 4 and 4.6.
    const float gapFrom = float(GetParam().rows[0].find(' ')), gapTo = float(GetParam().rows[0].rfind(' ') + 1);
    EXPECT_LT(path.Corners[jump].x, gapFrom);
    EXPECT_GT(path.Corners[jump].x, gapFrom - 0.6f);
    EXPECT_GT(path.Corners[jump + 1].x, gapTo);
    EXPECT_LT(path.Corners[jump + 1].x, gapTo + 0.6f);
    // Without links the far side is out of reach.
    EXPECT_EQ(Path(Cell{0, 1}, Cell{cols - 1, 1}, WITHOUT_LINKS).Status, NavPathStatus::Partial);
  } else {
    // A partial path stays on the near side: no step crosses the gap and the last corner lies
    // before its edge.
    EXPECT_EQ(jump, -1);
    EXPECT_LT(path.Corners.back().x, float(GetParam().rows[0].find(' ')));
  }
}

// The last argument names the tests after the cases; GoogleTest needs those names to be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Gaps, NavGapTest,
                         ::testing::Values(GapCase{"OneCell", {"... ...", "... ...", "... ..."}, NavPathStatus::Complete},
                                           GapCase{"TwoCells", {"...  ...", "...  ...", "...  ..."}, NavPathStatus::Partial},
                                           GapCase{"ThreeCells", {"...   ...", "...   ...", "...   ..."},
                                                   NavPathStatus::Partial}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BlockCase {
  char block;  // height in quarters
  bool climbable;
};

class NavBlockTest : public NavMeshTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(NavBlockTest, BlocksUpToClimbingHeightAreClimbedAndEveryBlockIsLeftByADrop) {
  const char b = GetParam().block;
  // Starting from std::string makes each + append a character; adding plain chars would sum them
  // as integers. The block covers columns and rows 2 and 3, with floor all round it.
  Bake({".....", ".....", std::string("..") + b + b + '.', std::string("..") + b + b + '.', "....."});
  const float h = BlockHeight(b);

  NavPath up = Path(Cell{0, 0}, Cell{2, 2});
  ASSERT_TRUE(_found);
  if (GetParam().climbable) {
    EXPECT_EQ(up.Status, NavPathStatus::Complete);
    EXPECT_NEAR(up.Corners.back().y, h, 0.06);
  } else {
    // The top is out of reach: the path stops on the floor next to it.
    EXPECT_EQ(up.Status, NavPathStatus::Partial);
    EXPECT_NEAR(up.Corners.back().y, 0, 0.06);
  }

  // Runs for climbable and unclimbable blocks alike: getting down has to work even where getting
  // up does not.
  NavPath down = Path(Cell{3, 3}, Cell{4, 4});
  ASSERT_TRUE(_found);
  EXPECT_EQ(down.Status, NavPathStatus::Complete);
  EXPECT_NEAR(down.Corners.front().y, h, 0.06);
  EXPECT_NEAR(down.Corners.back().y, 0, 0.06);

  int climbs = 0, drops = 0;
  for (const NavLink& l : _mesh.Links()) {
    // Each comparison adds 0 or 1. A drop leads from the block's top to the floor, so its ends
    // differ by the full height h.
    climbs += l.Kind == NavLinkKind::Climb;
    drops += l.Kind == NavLinkKind::Drop;
    if (l.Kind == NavLinkKind::Drop) {
      EXPECT_NEAR(l.Start.y - l.End.y, h, 0.06);
    }
  }
  EXPECT_GT(drops, 0);
  EXPECT_EQ(climbs > 0, GetParam().climbable);
}

INSTANTIATE_TEST_SUITE_P(Heights, NavBlockTest,
                         ::testing::Values(BlockCase{'2', true}, BlockCase{'4', true}, BlockCase{'5', true},
                                           BlockCase{'6', false}, BlockCase{'8', false}),
                         [](const auto& info) { return "Quarters" + std::string(1, info.param.block); });

TEST_F(NavMeshTest, LowStepIsWalkedWithoutALink) {
  Bake({".....", "..1..", "....."});
  NavPath path = Path(Cell{0, 1}, Cell{2, 1});
  ASSERT_TRUE(_found);
  EXPECT_EQ(path.Status, NavPathStatus::Complete);
  EXPECT_NEAR(path.Corners.back().y, 0.25f, 0.06);
  // A 0.25 step joins the floor as one walkable surface, while the 0.5 block in the test above
  // needs a climb link.
  EXPECT_TRUE(_mesh.Links().empty());
}

TEST_F(NavMeshTest, UnreachableTargetGivesAPartialPathAndOffMeshEndsNoPath) {
  Bake({"...    ...", "...    ...", "...    ..."});
  NavPath path = Path(Cell{0, 1}, Cell{8, 1});
  ASSERT_TRUE(_found);
  EXPECT_EQ(path.Status, NavPathStatus::Partial);
  ASSERT_GE(path.Corners.size(), 2u);
  EXPECT_GT(path.Corners.back().x, 2.5f);  // as close as the near island gets
  EXPECT_LT(path.Corners.back().x, 3.f);

  // One end of each pair is on the mesh and the other too far off to be matched to it. The gap
  // runs from x 3 to 7, so its middle is 2 units from either edge.
  for (auto [from, to] : {std::pair{Vector3{1.5f, 0, 1.5f}, Vector3{50, 0, 50}},
                          std::pair{Vector3{-40, 0, 1.5f}, Vector3{1.5f, 0, 1.5f}},
                          std::pair{Vector3{1.5f, 0, 1.5f}, Vector3{5, 0, 1.5f}}}) {  // the middle of the gap
    path = Path(from, to);
    EXPECT_FALSE(_found);
    EXPECT_TRUE(path.Corners.empty());
    EXPECT_EQ(path.Status, NavPathStatus::Invalid);
  }
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
  Bake({".....", ". ...", "....."});
  // The hole is cell (1, 1). From its centre the edge is 0.5 away and the mesh begins a rim of
  // about 0.33 further on, which makes 0.83: within a reach of 1, beyond one of 0.6. A reach of 0
  // finds nothing even for a point on the floor.
  const struct {
    Vector3 point;
    float maxDistance;
    bool found;
    float distance;  // to the answer
  } cases[] = {
      {{3.5f, 0.5f, 1.5f}, 1.f, true, 0.5f},    // straight down onto the floor
      {{1.5f, 0.f, 1.5f}, 1.f, true, 0.83f},    // hole centre: its rim, an agent radius back
      {{1.5f, 0.f, 1.5f}, 0.6f, false, 0},
      {{20.f, 0.f, 1.5f}, 3.f, false, 0},
      {{3.5f, 0.f, 1.5f}, 0.f, false, 0},
  };
  for (const auto& c : cases) {
    std::optional<Vector3> hit = _mesh.SamplePosition(c.point, c.maxDistance);
    ASSERT_EQ(hit.has_value(), c.found) << c.point.x << " " << c.maxDistance;
    if (hit) {
      EXPECT_NEAR(math::Distance(*hit, c.point), c.distance, 0.05f);
    }
  }
}

TEST_F(NavMeshTest, TriangulationCoversTheStandableFloor) {
  Bake(Rows(6, "......"));
  // Fetches the triangulation on every call, so the second call sees the updated mesh. The checks
  // inside are EXPECTs because GoogleTest's ASSERTs only work in functions returning void.
  auto area = [&] {
    const NavTriangulation& t = _mesh.Triangulation();
    EXPECT_EQ(t.Indices.size() % 3, 0u);
    EXPECT_EQ(t.Areas.size(), t.Indices.size() / 3);
    float sum = 0;
    for (size_t i = 0; i < t.Indices.size(); i += 3) {
      for (int k = 0; k < 3; ++k) EXPECT_LT(size_t(t.Indices[i + k]), t.Vertices.size());
      const Vector3 a = t.Vertices[t.Indices[i]], b = t.Vertices[t.Indices[i + 1]], c = t.Vertices[t.Indices[i + 2]];
      // Half the length of the cross product is the triangle's area, whichever way it is wound.
      sum += 0.5f * glm::length(glm::cross(b - a, c - a));
      EXPECT_NEAR(a.y, 0, 0.06);
      EXPECT_EQ(t.Areas[i / 3], NavArea::WALKABLE);
    }
    return sum;
  };
  // Two voxels of 1/6 each. The floor loses this much on all four sides, leaving 5.33 x 5.33,
  // about 28.4.
  const float rim = 2.f / 6.f;  // the radius, rounded up to whole voxels
  EXPECT_NEAR(area(), (6 - 2 * rim) * (6 - 2 * rim), 0.05f);
  // A hole in the middle takes itself and a rim with rounded corners away, and the kept
  // triangles follow.
  _mesh.Update(CellLevel(_rows, {{2, 2}}));
  // The hole takes its own 1, four side strips of 1 x rim and four quarter circles that make one
  // full circle: 1 + 1.33 + 0.35, about 2.68.
  EXPECT_NEAR(area(), (6 - 2 * rim) * (6 - 2 * rim) - (1 + 4 * rim + math::PI * rim * rim), 0.05f);
}

TEST_F(NavMeshTest, ObstaclesBlockButAreNeverWalkedOn) {
  NavGeometry g = CellLevel(Rows(5, "....."));
  // At 0.5 high this would be climbed if it were walkable, as the '2' block is, so only its area
  // keeps paths off it. Lanes one unit wide stay open at both ends.
  g.AddBox({2, 0, 1}, {3, 0.5f, 4}, NavArea::NOT_WALKABLE);  // a low wall across the middle
  _mesh.Bake(g);
  NavPath path;
  ASSERT_TRUE(_mesh.FindPath({0.5f, 0, 2.5f}, {4.5f, 0, 2.5f}, NavArea::ALL_AREAS, path));
  EXPECT_EQ(path.Status, NavPathStatus::Complete);
  EXPECT_GT(path.Corners.size(), 2u);  // round an end of the wall
  for (const Vector3& c : path.Corners) EXPECT_NEAR(c.y, 0, 0.06);
  for (const NavLink& l : _mesh.Links()) EXPECT_NEAR(l.End.y, 0, 0.06);
  // The point is on top of the wall, and the floor is 0.5 below, beyond the reach of 0.3.
  EXPECT_FALSE(_mesh.SamplePosition({2.5f, 0.5f, 2.5f}, 0.3f));
}

TEST_F(NavMeshTest, TallWallInAGapStopsTheJumpALowOneDoesNot) {
  // The gap is the OneCell one, which gets a link when empty. The wall stands in its middle along
  // the full depth, so only its height decides whether the jump survives.
  for (auto [top, linked] : {std::pair{0.1f, true}, std::pair{3.f, false}}) {
    NavGeometry g = CellLevel({"... ...", "... ...", "... ..."});
    g.AddBox({3.4f, -1, 0}, {3.6f, top, 3}, NavArea::NOT_WALKABLE);
    _mesh.Bake(g);
    NavPath path;
    ASSERT_TRUE(_mesh.FindPath({0.5f, 0, 1.5f}, {6.5f, 0, 1.5f}, NavArea::ALL_AREAS, path));
    EXPECT_EQ(path.Status == NavPathStatus::Complete, linked) << top;
  }
}

TEST_F(NavMeshTest, TrianglesOfEitherWindingAreWalkedLikeBoxes) {
  NavGeometry g;
  // Two 4 x 4 quads that meet at x = 4. The path crosses that seam, and having only two corners
  // shows that it runs straight over it.
  ASSERT_TRUE(g.AddTriangles({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, {0, 1, 2, 0, 2, 3}));  // facing down
  ASSERT_TRUE(g.AddTriangles({{4, 0, 0}, {8, 0, 0}, {8, 0, 4}, {4, 0, 4}}, {0, 2, 1, 0, 3, 2}));  // facing up
  _mesh.Bake(g);
  NavPath path;
  ASSERT_TRUE(_mesh.FindPath({0.5f, 0, 2}, {7.5f, 0, 2}, NavArea::ALL_AREAS, path));
  EXPECT_EQ(path.Status, NavPathStatus::Complete);
  EXPECT_EQ(path.Corners.size(), 2u);
}

TEST(NavMeshBadInput, LevelTallerThanTheVoxelsCanHoldIsRefused) {
  NavGeometry g;
  g.AddBox({0, -1, 0}, {4, 0, 4});
  // Together the boxes span 502 units, from -1 to 501.
  g.AddBox({0, 500, 0}, {1, 501, 1});  // 0.05 voxels hold about 400 units
  NavMesh mesh;
  testsupport::LogCapture log;
  mesh.Bake(g);
  EXPECT_TRUE(log.Contains("NavMesh: level too tall"));
  EXPECT_TRUE(mesh.Empty());
  NavPath path;
  // Both points lie on the first box, so finding no path shows that the refused bake kept nothing,
  // not even the part that would fit.
  EXPECT_FALSE(mesh.FindPath({1, 0, 1}, {3, 0, 3}, NavArea::ALL_AREAS, path));
}

TEST(NavMeshBadInput, QueriesOnAnEmptyMeshFindNothing) {
  NavMesh mesh;
  mesh.Bake(NavGeometry{});
  NavPath path;
  // A leftover corner, put there so that the check below can tell a failed query clears the path
  // it was given.
  path.Corners.push_back({1, 2, 3});
  EXPECT_FALSE(mesh.FindPath({0, 0, 0}, {1, 0, 1}, NavArea::ALL_AREAS, path));
  EXPECT_TRUE(path.Corners.empty());
  EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 10.f));
  EXPECT_TRUE(mesh.Triangulation().Indices.empty());
  EXPECT_TRUE(mesh.Empty());
}

}  // namespace
