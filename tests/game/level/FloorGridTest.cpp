// The autopilot's floor probes and the characters' ground and climb probes read the cell grid:
// every answer must be the one a physics ray would give, on cells of several heights, holes, cells
// that went away and cells that moved.
#include <gtest/gtest.h>

#include <random>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/FloorGrid.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int CELL = 8;
constexpr int MASK = 1 << CELL;

class FloorGridTest : public testing::Test {
 protected:
  FloorGridTest() { world.SetDrawEnabled(false); }

  // A level cell: origin on its walking top, box reaching down to y = -1 like the generator's.
  GameObject* Cell(int i, int j, float top = 0.f) {
    GameObject* go = GameObject::Create("Cell");
    go->SetLayer(CELL);
    go->transform().SetPosition({float(i) + 0.5f, top, float(j) + 0.5f});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({1, top + 1, 1});
    box->SetCenter({0, -(top + 1) / 2, 0});
    return go;
  }
  // Probes over the whole area and round it, from standing, jumping and falling heights, with the
  // autopilot's ray length.
  void ExpectSameAsRays(game::FloorGrid& grid, const char* when) {
    SCOPED_TRACE(when);
    grid.Refresh(MASK);
    ASSERT_TRUE(grid.Usable());
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> xz(-2.f, 8.f), y(-2.5f, 3.f);
    int hits = 0;
    for (int k = 0; k < 4000; ++k) {
      const float feet = k % 4 == 0 ? 0.f : y(rng);
      const Vector3 origin{xz(rng), feet + 1.f, xz(rng)};
      const float length = std::max(feet, 0.f) + 3.f;
      const bool ray = engine::Physics::Raycast(origin, {0, -1, 0}, length, MASK,
                                                engine::QueryTriggerInteraction::Ignore);
      ASSERT_EQ(grid.RayDownHits(origin, length), ray) << origin.x << " " << origin.y << " " << origin.z;
      hits += ray;
    }
    EXPECT_GT(hits, 400) << "the probes should find floor often";
    EXPECT_LT(hits, 3600) << "and miss it often";

    // Rays any way round, short like a character's climb probe up to across the whole area, some
    // starting inside cells (which physics does not see).
    std::uniform_real_distribution<float> unit(-1.f, 1.f), reach(0.f, 6.f);
    int anyHits = 0;
    for (int k = 0; k < 4000; ++k) {
      Vector3 dir{unit(rng), k % 2 == 0 ? 0.f : unit(rng), unit(rng)};
      if (k % 7 == 0) dir = {0, -1, 0};
      const Vector3 origin{xz(rng), y(rng), xz(rng)};
      const float length = k % 3 == 0 ? 0.55f : reach(rng);
      anyHits += ExpectRayAgrees(grid, origin, dir, length);
    }
    EXPECT_GT(anyHits, 200);
    EXPECT_LT(anyHits, 3600);
  }
  bool ExpectRayAgrees(const game::FloorGrid& grid, const Vector3& origin, const Vector3& dir, float length) {
    const bool ray = engine::Physics::Raycast(origin, dir, length, MASK, engine::QueryTriggerInteraction::Ignore);
    EXPECT_EQ(grid.RayHits(origin, dir, length), ray) << "from " << origin.x << " " << origin.y << " " << origin.z
                                                      << " along " << dir.x << " " << dir.y << " " << dir.z
                                                      << " for " << length;
    return ray;
  }

  engine::World world;
};

TEST_F(FloorGridTest, AnswersAsTheRaysDoAsTheLevelChanges) {
  GameObject* gone = nullptr;
  GameObject* moved = nullptr;
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) {
      if ((i == 2 && j == 3) || (i == 4 && j == 1)) continue;  // holes
      const float top = (i == 1 && j == 4) ? 1.f : (i == 3 && j == 3) ? 0.5f : 0.f;
      GameObject* c = Cell(i, j, top);
      if (i == 2 && j == 2) gone = c;
      if (i == 5 && j == 5) moved = c;
    }
  // Fixed geometry on another layer is no floor.
  GameObject* other = GameObject::Create("Other");
  other->transform().SetPosition({0.5f, 0, 0.5f});
  other->AddComponent<engine::BoxCollider>()->SetSize({1, 4, 1});
  engine::Physics::SyncTransforms();

  game::FloorGrid grid;
  ExpectSameAsRays(grid, "as built");
  engine::Object::DestroyImmediate(gone);
  ExpectSameAsRays(grid, "after a cell was destroyed");
  moved->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  ExpectSameAsRays(grid, "after a cell was disabled");
  moved->GetComponent<engine::BoxCollider>()->SetEnabled(true);
  moved->transform().SetPosition({7.5f, 0.f, 7.5f});
  engine::Physics::SyncTransforms();
  ExpectSameAsRays(grid, "after a cell moved");
  other->SetLayer(CELL);
  ExpectSameAsRays(grid, "after a box joined the cell layer");
}

// Rays that graze faces, run along edges, end exactly on a face or start on one: where the grid's
// buckets and the box test could part ways.
TEST_F(FloorGridTest, RaysOnEdgesAndFacesAnswerAsPhysicsDoes) {
  Cell(0, 0);
  Cell(1, 0, 0.5f);
  Cell(3, 0);
  GameObject* odd = Cell(0, 2);  // a size whose half extent does not survive Bullet's margin exactly
  odd->GetComponent<engine::BoxCollider>()->SetSize({0.7f, 1.3f, 0.9f});
  engine::Physics::SyncTransforms();
  game::FloorGrid grid;
  grid.Refresh(MASK);
  ASSERT_TRUE(grid.Usable());
  struct Case {
    Vector3 origin, dir;
    float length;
  };
  const Case cases[] = {
      {{-0.5f, 0.f, 0.5f}, {1, 0, 0}, 0.5f},      // along the top face, ending on the side
      {{-0.5f, 0.f, 0.5f}, {1, 0, 0}, 0.4999f},   // stopping short of it
      {{0.5f, 0.25f, 0.5f}, {1, 0, 0}, 0.5f},     // into the taller neighbour's side at its edge
      {{1.f, 1.f, 0.5f}, {0, -1, 0}, 0.5f},       // down the line between two cells
      {{1.f, 1.f, 0.f}, {0, -1, 0}, 1.f},         // down a corner
      {{4.f, 1.f, 0.5f}, {0, -1, 0}, 2.f},        // down the last cell's far edge: the broadphase says no
      {{4.f, 1.f, 0.5f}, {0, -1.f, 1e-9f}, 2.f},  // leaning off it by a hair
      {{3.f, 1.f, 0.5f}, {0, -1, 0}, 2.f},        // down its near edge
      {{0.5f, 1.f, 1.f}, {0, -1, 0}, 2.f},        // down the first cell's far edge in depth
      {{2.f, 0.f, 0.5f}, {1, 0, 0}, 1.f},         // from one cell's side across a gap to the next
      {{2.5f, -0.5f, 0.5f}, {1, 0, 0}, 0.5f},     // across the gap, ending on the far side
      {{0.5f, -0.5f, 0.5f}, {1, 0, 0}, 3.f},      // starting inside a cell
      {{-1.f, -0.5f, 0.5f}, {1, 0, 0}, 5.f},      // through a row of cells
      {{0.5f, 3.f, 2.5f}, {0, -1, 0}, 3.f},       // onto the odd-sized cell's top
      {{0.15f, 3.f, 2.5f}, {0, -1, 0}, 5.f},      // down its side face
      {{0.5f, 0.f, 3.f}, {0, -1, 0}, 0.5f},       // its front face from above
      {{0.5f, 0.f, 1.5f}, {0, 0, 1}, 0.55f},      // a climb probe reaching its front face
      {{0.5f, 0.f, 1.5f}, {0, 0, 1}, 0.549f},     // and falling just short
      {{-3.f, 0.f, 0.5f}, {0, 0, 0}, 1.f},        // no direction
      {{-3.f, 0.f, 0.5f}, {1, 0, 0}, -1.f},       // negative length
  };
  for (const Case& c : cases) ExpectRayAgrees(grid, c.origin, c.dir, c.length);

  // Straight down on whole-number lines, where a cell's edge lies in the square behind the line:
  // edges count, also on the level's outer rim.
  struct Down {
    Vector3 origin;
    float length;
    bool hits;
  };
  const Down downs[] = {
      {{1.f, 2.f, 0.5f}, 2.5f, true},    // between two cells
      {{2.f, 2.f, 0.5f}, 1.f, false},    // the taller cell's far edge, out of reach
      {{2.f, 2.f, 0.5f}, 2.f, true},     // and within reach
      {{4.f, 1.f, 1.f}, 2.f, true},      // the outer corner of the last cell
      {{4.001f, 1.f, 0.5f}, 2.f, false},  // just past it
      {{3.f, 1.f, 0.f}, 2.f, true},      // its near corner
      {{2.5f, 1.f, 0.5f}, 2.f, false},   // the gap
      {{0.f, 1.f, 1.f}, 2.f, true},      // the first cell's corner on the rim
  };
  for (const Down& d : downs)
    EXPECT_EQ(grid.RayDownHits(d.origin, d.length), d.hits) << d.origin.x << " " << d.origin.z << " " << d.length;
}

TEST_F(FloorGridTest, StandsAsideForShapesItCannotStandFor) {
  Cell(0, 0);
  game::FloorGrid grid;
  grid.Refresh(MASK);
  EXPECT_TRUE(grid.Usable());
  GameObject* round = GameObject::Create("Round");
  round->SetLayer(CELL);
  round->AddComponent<engine::SphereCollider>();
  grid.Refresh(MASK);
  EXPECT_FALSE(grid.Usable()) << "a sphere on the cell layer";
  engine::Object::DestroyImmediate(round);
  GameObject* turned = Cell(3, 3);
  turned->transform().SetRotation(engine::math::Euler({0, 30, 0}));
  engine::Physics::SyncTransforms();
  grid.Refresh(MASK);
  EXPECT_FALSE(grid.Usable()) << "a turned box";
}

}  // namespace
