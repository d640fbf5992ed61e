// The autopilot's floor probes read the cell grid: every answer must be the one a physics ray
// straight down would give, on cells of several heights, holes, cells that went away and cells
// that moved.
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
