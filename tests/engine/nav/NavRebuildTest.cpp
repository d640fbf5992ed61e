/*
 * Checks that updating a baked nav mesh in place gives the same mesh as baking the changed level
 * from scratch, while rebuilding only the tiles the change reaches. The fixture bakes a 16 x 16
 * arena before each test. A test then hands Update a whole new level, not a list of changes, so
 * the mesh has to find the differing tiles itself. Build stats and tile revisions show how much
 * was redone; links, total area, samples and paths show whether the result is right. A last test
 * bakes a moated level on its own and walks it in both directions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "engine/nav/CellLevel.h"
#include "engine/nav/NavMesh.h"

using namespace engine;
using namespace navtest;

namespace {

// 16 x 16 cells: 4 x 4 tiles of 4 units, with a gap, holes and blocks to give it links.
const Rows ARENA = {
    "................", "..2.............", "........ .......", "....2...........",
    "................", "...........4....", ".. .............", "................",
    "......2.........", "................", "............ ...", "....8...........",
    "................", ".........2......", "..... ..........", "................",
};

// An updated mesh and a fresh one may hold the same links in a different order, so both lists are
// sorted before they are compared. The floats are compared exactly: a link that is off by a
// rounding error counts as a different link.
std::vector<std::tuple<float, float, float, float, float, float, int>> Sorted(const std::vector<NavLink>& links) {
  std::vector<std::tuple<float, float, float, float, float, float, int>> out;
  for (const NavLink& l : links) out.emplace_back(l.Start.x, l.Start.y, l.Start.z, l.End.x, l.End.y, l.End.z, int(l.Kind));
  std::sort(out.begin(), out.end());
  return out;
}

// Sums half the cross product of two edges for each index triple. Winding does not matter, because
// the length is never negative. The total lets two meshes be compared even if they cut the same
// surface into different triangles.
float Area(const NavTriangulation& t) {
  float sum = 0;
  for (size_t i = 0; i < t.Indices.size(); i += 3) {
    const Vector3 a = t.Vertices[t.Indices[i]], b = t.Vertices[t.Indices[i + 1]], c = t.Vertices[t.Indices[i + 2]];
    sum += 0.5f * glm::length(glm::cross(b - a, c - a));
  }
  return sum;
}

class NavRebuildTest : public ::testing::Test {
 protected:
  void SetUp() override { _mesh.Bake(CellLevel(ARENA)); }
  std::vector<int> Revisions() const {
    std::vector<int> r;
    for (int i = 0; i < _mesh.TileCount(); ++i) r.push_back(_mesh.TileRevision(i));
    return r;
  }
  int TileOf(Cell c) const { return _mesh.TileIndexAt({float(c.first) + 0.5f, 0, float(c.second) + 0.5f}); }

  NavMesh _mesh;
};

struct RemovalCase {
  const char* name;
  std::vector<Cell> removed;
  // Tile coordinates are cell coordinates divided by 4, so cell (5, 5) lies in tile (1, 1). A cell
  // next to a border also counts for the tile across it: (7, 9) lies in tile (1, 2) and touches
  // tile (2, 2) at x = 8.
  std::set<Cell> rebuiltTiles;  // (tile x, tile z)
};

class NavRemovalTest : public NavRebuildTest, public ::testing::WithParamInterface<RemovalCase> {};

// Three groups of tiles are told apart: the listed ones must get a higher revision, those more
// than one tile from every removed cell must keep theirs, and the neighbours in between may do
// either.
TEST_P(NavRemovalTest, RemovingCellsRebuildsOnlyTheTilesAroundThemAndMatchesAFullBake) {
  const std::vector<int> before = Revisions();
  const NavBuildStats stats = _mesh.Update(CellLevel(ARENA, GetParam().removed));
  EXPECT_FALSE(stats.FullBake);
  EXPECT_EQ(stats.TilesBuilt, int(GetParam().rebuiltTiles.size()));

  // Tiles away from the change, and away from any link the change could alter, keep their mesh.
  const std::vector<int> after = Revisions();
  for (int i = 0; i < _mesh.TileCount(); ++i) {
    // Tiles are numbered row by row, four to a row: index 9 is tile (1, 2).
    const bool rebuilt = GetParam().rebuiltTiles.count({i % 4, i / 4}) > 0;
    if (rebuilt) {
      EXPECT_GT(after[i], before[i]) << "tile " << i;
    }
    bool nearChange = false;
    for (const Cell& c : GetParam().removed)
      nearChange = nearChange || (std::abs(i % 4 - c.first / 4) <= 1 && std::abs(i / 4 - c.second / 4) <= 1);
    if (!nearChange) {
      EXPECT_EQ(after[i], before[i]) << "tile " << i;
    }
  }

  // The removed cells can no longer be stood on.
  for (const Cell& c : GetParam().removed)
    EXPECT_FALSE(_mesh.SamplePosition({float(c.first) + 0.5f, 0, float(c.second) + 0.5f}, 0.3f));

  // Nothing differs from baking the new level from scratch.
  NavMesh fresh;
  fresh.Bake(CellLevel(ARENA, GetParam().removed));
  // Equal links and equal area together stand for an equal mesh; either check alone could miss a
  // difference the other shows.
  EXPECT_EQ(Sorted(_mesh.Links()), Sorted(fresh.Links()));
  EXPECT_NEAR(Area(_mesh.Triangulation()), Area(fresh.Triangulation()), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Removals, NavRemovalTest,
    ::testing::Values(RemovalCase{"InsideOneTile", {{5, 5}, {6, 5}, {5, 6}, {6, 6}}, {{1, 1}}},
                      RemovalCase{"AgainstATileBorder", {{7, 9}}, {{1, 2}, {2, 2}}},
                      RemovalCase{"AtATileCorner", {{7, 7}, {8, 8}}, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
                      RemovalCase{"ABlockWithItsCell", {{2, 1}}, {{0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Paths run from the corner cell to each cell top and back. The block marked 8 can be left but not
// climbed, so the way to it is Partial and the way home is Complete.
TEST_F(NavRebuildTest, EveryCellTopIsReachableBothWaysButTheTooHighBlock) {
  const Vector3 home = Top(ARENA, 0, 0);
  NavPath path;
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) {
      if (ARENA[r][c] == ' ') continue;
      const Vector3 cell = Top(ARENA, c, r);
      const NavPathStatus expected = ARENA[r][c] == '8' ? NavPathStatus::Partial : NavPathStatus::Complete;
      // FindPath returns true for a partial path as well, so the status has to be checked
      // separately.
      ASSERT_TRUE(_mesh.FindPath(home, cell, NavArea::ALL_AREAS, path));
      EXPECT_EQ(path.Status, expected) << c << " " << r;
      // A partial path must end on the floor at y = 0 beside the block, not on top of it.
      EXPECT_NEAR(path.Corners.back().y, expected == NavPathStatus::Complete ? cell.y : 0.f, 0.06f) << c << " " << r;
      ASSERT_TRUE(_mesh.FindPath(cell, home, NavArea::ALL_AREAS, path));
      EXPECT_EQ(path.Status, NavPathStatus::Complete) << c << " " << r;
    }
  }
}

TEST_F(NavRebuildTest, RemovingTheFarSideOfAGapTakesItsJumpLinkAway) {
  // Counts jump links that start near x = 12.5 and have one end before z = 10 and the other past z
  // = 11, in either direction.
  auto crossings = [&] {
    int n = 0;
    for (const NavLink& l : _mesh.Links())
      n += l.Kind == NavLinkKind::Jump && std::min(l.Start.z, l.End.z) < 10 && std::max(l.Start.z, l.End.z) > 11 &&
           std::abs(l.Start.x - 12.5f) < 0.5f;
    return n;
  };
  ASSERT_GT(crossings(), 0);  // over the hole at (12, 10) from (12, 9) to (12, 11)
  // Taking rows 11 and 12 away makes the gap at x = 12 three cells deep, from z = 10 to 13, and
  // clearing the columns on both sides leaves no landing spot close by.
  _mesh.Update(CellLevel(ARENA, {{11, 11}, {12, 11}, {13, 11}, {11, 12}, {12, 12}, {13, 12}}));
  EXPECT_EQ(crossings(), 0);
}

TEST_F(NavRebuildTest, AddingCellsBackMatchesAFullBakeToo) {
  // All four cells lie inside tile (2, 1), clear of its borders.
  const std::vector<Cell> removed = {{9, 5}, {10, 5}, {9, 6}, {10, 6}};
  _mesh.Update(CellLevel(ARENA, removed));
  const NavBuildStats stats = _mesh.Update(CellLevel(ARENA));
  EXPECT_FALSE(stats.FullBake);
  EXPECT_GT(stats.TilesBuilt, 0);
  NavMesh fresh;
  fresh.Bake(CellLevel(ARENA));
  EXPECT_EQ(Sorted(_mesh.Links()), Sorted(fresh.Links()));
  EXPECT_NEAR(Area(_mesh.Triangulation()), Area(fresh.Triangulation()), 1e-3f);
  // The small radius of 0.1 makes sure that the restored cell itself answers, not a neighbour of
  // it.
  EXPECT_TRUE(_mesh.SamplePosition({9.5f, 0, 5.5f}, 0.1f));
}

TEST_F(NavRebuildTest, SameGeometryRebuildsNothing) {
  const std::vector<int> before = Revisions();
  const NavBuildStats stats = _mesh.Update(CellLevel(ARENA));
  EXPECT_FALSE(stats.FullBake);
  EXPECT_EQ(stats.TilesBuilt, 0);
  EXPECT_EQ(stats.TilesReplaced, 0);
  EXPECT_EQ(Revisions(), before);
}

TEST_F(NavRebuildTest, GeometryBeyondTheBakedAreaBakesEverything) {
  NavGeometry wider = CellLevel(ARENA);
  // The arena ends at x = 16, so this box lies wholly outside the area the first bake covered, and
  // no existing tile can take it in.
  wider.AddBox({16, -1, 0}, {17, 0, 1});
  const NavBuildStats stats = _mesh.Update(wider);
  EXPECT_TRUE(stats.FullBake);
  EXPECT_TRUE(_mesh.SamplePosition({16.5f, 0, 0.5f}, 0.5f));
}

TEST_F(NavRebuildTest, PathsAfterAnUpdateSeeTheNewHole) {
  NavPath path;
  ASSERT_TRUE(_mesh.FindPath({0.5f, 0, 7.5f}, {15.5f, 0, 7.5f}, NavArea::ALL_AREAS, path));
  // Two corners, the start and the end, mean a straight walk of 15 units before the wall goes in.
  ASSERT_EQ(path.Corners.size(), 2u);
  // A wall of holes three cells thick across the middle, too wide to jump, with one way round.
  std::vector<Cell> removed;
  for (int z = 0; z < 15; ++z)
    for (int x = 7; x < 10; ++x) removed.push_back({x, z});
  _mesh.Update(CellLevel(ARENA, removed));
  ASSERT_TRUE(_mesh.FindPath({0.5f, 0, 7.5f}, {15.5f, 0, 7.5f}, NavArea::ALL_AREAS, path));
  EXPECT_EQ(path.Status, NavPathStatus::Complete);
  // The shortest way round touches (7, 15) and (10, 15): about 9.9 + 3 + 9.3 = 22.2 units.
  EXPECT_GT(PathLength(path), 22.f);  // up to the last row and back
  for (const Vector3& c : path.Corners)
    if (c.x > 7 && c.x < 10) {
      EXPECT_GT(c.z, 15.f);
    }
}

}  // namespace

namespace {

// An island ringed by a one-cell moat and more islands beyond it: the tiles along the moat have
// many jump links landing in their neighbour tiles, and must still be joined to those neighbours
// both ways.
const Rows MOATED = {
    " ....222  222.... ", ". ......  ...... .", ".. .....  ..... ..", "...            ...",
    "... .......... ...", "2.. .......... ..2", "2.. .......... ..2", "2.. .......... ..2",
    "    ..........    ", "    ..........    ", "2.. .......... ..2", "2.. .......... ..2",
    "2.. .......... ..2", "... .......... ...", "...            ...", ".. .....  ..... ..",
    ". ......  ...... .", " ....222  222.... ",
};

TEST(NavTileJoins, TilesWithManyLinksIntoTheirNeighboursCanStillBeWalkedOutOf) {
  NavMesh mesh;
  mesh.Bake(CellLevel(MOATED));
  // The centre lies on the inner island, so paths from the outer islands have to cross the moat by
  // a link, while those from the island's own cells have to pass between tiles on foot.
  const Vector3 centre = Top(MOATED, 9, 9);
  NavPath path;
  for (int r = 0; r < int(MOATED.size()); ++r) {
    for (int c = 0; c < int(MOATED[r].size()); ++c) {
      if (MOATED[r][c] == ' ') continue;
      ASSERT_TRUE(mesh.FindPath(Top(MOATED, c, r), centre, NavArea::ALL_AREAS, path));
      EXPECT_EQ(path.Status, NavPathStatus::Complete) << c << " " << r;
      ASSERT_TRUE(mesh.FindPath(centre, Top(MOATED, c, r), NavArea::ALL_AREAS, path));
      EXPECT_EQ(path.Status, NavPathStatus::Complete) << c << " " << r;
    }
  }
}

}  // namespace
