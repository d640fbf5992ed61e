/*
 * Tests the navigation queries the bots use: random locations, paths, nearest points and the check
 * for a corner already passed. Random locations are first drawn from hand-made triangulations,
 * where the allowed range can be worked out, then from a baked floor. The other tests bake small
 * levels and follow the queries through a missing, destroyed or rebuilt surface.
 */
#include <gtest/gtest.h>

#include "BotFixture.h"
#include "engine/nav/NavMesh.h"
#include "game/level/bots/RaceBotHelper.h"

namespace racebothelpertest {

using engine::NavPath;
using engine::NavTriangulation;
using engine::Vector3;
using game::RaceBotHelper;
using navtest::Rows;

class RaceBotHelperTest : public hf_test::BotFixture {};

TEST_F(RaceBotHelperTest, RandomLocationOfOneTriangleStaysInsideIt) {
  const NavTriangulation one{{{0, 0, 0}, {4, 0, 0}, {0, 0, 2}}, {0, 1, 2}, {0}};
  for (int i = 0; i < 500; ++i) {
    const Vector3 p = RaceBotHelper::GetRandomLocation(one);
    // The legs along x and z are 4 and 2 long, so points inside satisfy x / 4 + z / 2 <= 1; (2, 0,
    // 1) gives 0.5 + 0.5 and lies on the slanted edge. The small margins allow for float rounding.
    EXPECT_GE(p.x, -1e-5f);
    EXPECT_GE(p.z, -1e-5f);
    EXPECT_LE(p.x / 4 + p.z / 2, 1 + 1e-5f) << "outside the triangle at " << p.x << ", " << p.z;
  }
}

TEST_F(RaceBotHelperTest, RandomLocationStartsAtAnyIndexButTheLastTriangles) {
  // Vertex i at x = i; index i names vertex i. Start index a spans x in [a, a + 2].
  NavTriangulation strip;
  for (int i = 0; i < 12; ++i) {
    strip.Vertices.push_back({float(i), 0, 0});
    strip.Indices.push_back(i);
  }
  bool offTriangleStart = false;
  float maxX = 0;
  for (int i = 0; i < 3000; ++i) {
    const float x = RaceBotHelper::GetRandomLocation(strip).x;
    // Starts at multiples of three would leave a hole here: start 0 covers 0 to 2 and start 3
    // covers 3 to 5. The margin of 0.05 keeps rounding at either end from counting.
    offTriangleStart = offTriangleStart || (x > 2.05f && x < 2.95f);  // only starts 1 and 2 reach here
    maxX = std::max(maxX, x);
  }
  EXPECT_TRUE(offTriangleStart) << "start indices are not only multiples of three";
  EXPECT_LE(maxX, 10.f) << "start index 9 (count - 3) is never drawn";
  // The last start drawn is 8, which covers 8 to 10; coming close to 10 shows that it does get
  // drawn.
  EXPECT_GT(maxX, 9.5f);
}

TEST_F(RaceBotHelperTest, NoMeshAnswersNeutrally) {
  EXPECT_EQ(RaceBotHelper::GetRandomLocation(NavTriangulation{}), Vector3(0.f));
  EXPECT_EQ(RaceBotHelper::GetRandomLocation(), Vector3(0.f));
  NavPath path;
  // Filled beforehand, so that the empty list below shows a failed query clearing old corners.
  path.Corners = {{1, 0, 1}, {2, 0, 2}};
  EXPECT_FALSE(RaceBotHelper::FindPath(Vector3{0.5f, 0, 0.5f}, Vector3{2.5f, 0, 0.5f}, path));
  EXPECT_TRUE(path.Corners.empty());
  EXPECT_FALSE(RaceBotHelper::FindNearestPoint({0, 0, 0}, 10).has_value());

  // Queries follow the surface: gone with its level, they fail instead of reading freed data.
  engine::NavMeshSurface* surface = BuildLevel({"...."});
  EXPECT_TRUE(RaceBotHelper::FindPath(Vector3{0.5f, 0, 0.5f}, Vector3{3.5f, 0, 0.5f}, path));
  engine::Object::DestroyImmediate(surface->gameObject());
  EXPECT_FALSE(RaceBotHelper::FindPath(Vector3{0.5f, 0, 0.5f}, Vector3{3.5f, 0, 0.5f}, path));
  EXPECT_EQ(RaceBotHelper::GetRandomLocation(), Vector3(0.f));
}

TEST_F(RaceBotHelperTest, PathsCrossJumpLinks) {
  BuildLevel({
      "..... ....",
      "..... ....",
      "..... ....",
  });
  NavPath path;
  // The gap from x = 5 to 6 runs through all three rows, so there is no way round on foot.
  ASSERT_TRUE(RaceBotHelper::FindPath(Vector3{1.5f, 0, 1.5f}, Vector3{8.5f, 0, 1.5f}, path));
  EXPECT_EQ(path.Status, engine::NavPathStatus::Complete) << "the one-cell gap is jumped through a link";
  EXPECT_NEAR(path.Corners.back().x, 8.5f, 0.05f);
}

TEST_F(RaceBotHelperTest, QueriesAfterARebuildSeeTheNewMesh) {
  engine::NavMeshSurface* surface = BuildLevel({"........."});
  NavPath path;
  ASSERT_TRUE(RaceBotHelper::FindPath(Vector3{0.5f, 0, 0.5f}, Vector3{8.5f, 0, 0.5f}, path));
  EXPECT_EQ(path.Status, engine::NavPathStatus::Complete);
  // Blow a gap too wide to jump into the middle.
  for (engine::BoxCollider* cell : surface->gameObject()->GetComponentsInChildren<engine::BoxCollider>()) {
    // Cell centres lie at 0.5, 1.5 and so on, so this removes those at 3.5, 4.5 and 5.5 and leaves
    // a gap from x = 3 to 6.
    const float x = cell->transform().position().x;
    if (x > 3 && x < 6) engine::Object::DestroyImmediate(cell->gameObject());
  }
  surface->BuildNavMesh();
  // An unreachable goal is still a success: the path is Partial and ends on the near side, before
  // the gap that starts at x = 3.
  ASSERT_TRUE(RaceBotHelper::FindPath(Vector3{0.5f, 0, 0.5f}, Vector3{8.5f, 0, 0.5f}, path));
  EXPECT_EQ(path.Status, engine::NavPathStatus::Partial);
  EXPECT_LT(path.Corners.back().x, 3.5f);
}

TEST_F(RaceBotHelperTest, ACloseCornerBesideOrBehindIsPassedOneAheadOrFarIsNot) {
  // Standing at the origin and facing +z, the runner sees a corner's x as its sideways offset and
  // its z as the distance ahead.
  game::Character* c = SpawnCharacter("Runner", {0, 0, 0});  // faces +z
  const struct {
    Vector3 corner;
    bool passed;
  } cases[] = {
      {{0.4f, 0, 0}, true},       // beside, inside the turning circle
      {{-0.3f, 0, -0.3f}, true},  // behind
      {{0.3f, 0, 0.3f}, false},   // 45 degrees off: a turn still gets there
      {{0, 0, 0.5f}, false},      // straight ahead
      {{0.2f, 0, 0.5f}, false},   // ahead enough to run through it
      {{0.8f, 0, 0}, false},      // beside but far: a turn gets there
  };
  for (const auto& k : cases)
    EXPECT_EQ(RaceBotHelper::HasPassed(*c, k.corner), k.passed) << k.corner.x << ", " << k.corner.z;
}

TEST_F(RaceBotHelperTest, RandomPointsOfAPlainFloorLieOnIt) {
  BuildLevel({"..........", "..........", ".........."});
  // More than one triangle, so a random start index can take its three vertices from two
  // neighbours. The floor is a convex rectangle, so even such a mixed triangle lies on it.
  ASSERT_GT(RaceBotHelper::GetNavMesh()->Triangulation().Indices.size(), 3u);
  for (int i = 0; i < 300; ++i) {
    const Vector3 p = RaceBotHelper::GetRandomLocation();
    EXPECT_TRUE(p.x > 0 && p.x < 10 && p.z > 0 && p.z < 3) << p.x << ", " << p.z;
    EXPECT_NEAR(p.y, 0, 0.1f);
  }
  // Starts three units above the floor and must come down to it.
  const auto nearest = RaceBotHelper::FindNearestPoint({5, 3, 1.5f}, 10);
  ASSERT_TRUE(nearest.has_value());
  EXPECT_NEAR(nearest->y, 0, 0.1f);
}

}  // namespace racebothelpertest
