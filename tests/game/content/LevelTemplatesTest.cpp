// The shipped arena levels: each one loads cleanly, is made of single destructible cells, gives
// the start ring solid floor and, baked into a navigation mesh, lets a bot reach every cell top
// and come back by the character's own moves.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Instantiate.h"
#include "game/content/ShippedContent.h"
#include "support/LogCapture.h"

using engine::Vector3;

namespace {

constexpr int CELL_LAYER = 8;
constexpr int LEVEL_COUNT = 20;

// A cell as the level shows it to physics: its object's origin and its collider's world box.
struct CellBox {
  std::string name;
  Vector3 origin{0};
  Vector3 min{0}, max{0};
};

class LevelTemplatesTest : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() { data = contenttest::LoadShippedContent().release(); }
  static void TearDownTestSuite() { delete data; }

  void SetUp() override {
    ASSERT_EQ(int(data->Levels.size()), LEVEL_COUNT);
    _level = data->Levels[size_t(GetParam())];
  }

  // Instantiates the level and reads its cells: the direct children with a collider. Anything
  // else is only drawn, and must not collide.
  std::vector<CellBox> LoadCells() {
    testsupport::LogCapture log;
    engine::GameObject* root = engine::Instantiate(_level->Path());
    EXPECT_TRUE(root) << _level->Path();
    EXPECT_EQ(log.lines, std::vector<std::string>{}) << _level->Path();
    std::vector<CellBox> cells;
    if (!root) return cells;
    for (size_t i = 0; i < root->transform().childCount(); ++i) {
      engine::GameObject* cell = root->transform().GetChild(i)->gameObject();
      auto* box = cell->GetComponent<engine::BoxCollider>();
      // Nothing below a cell collides: the blast takes the whole cell with its object.
      const size_t colliders = cell->GetComponentsInChildren<engine::Collider>(true).size();
      if (!box) {
        EXPECT_EQ(colliders, 0u) << cell->name();
        EXPECT_NE(cell->layer(), CELL_LAYER) << cell->name();
        continue;
      }
      EXPECT_EQ(cell->layer(), CELL_LAYER) << cell->name();
      EXPECT_EQ(colliders, 1u) << cell->name();
      const Vector3 centre = cell->transform().TransformPoint(box->center());
      const Vector3 half = box->size() * cell->transform().lossyScale() * 0.5f;
      cells.push_back({cell->name(), cell->transform().position(), centre - half, centre + half});
    }
    return cells;
  }

  static engine::NavGeometry Geometry(const std::vector<CellBox>& cells) {
    engine::NavGeometry g;
    for (const CellBox& c : cells) g.AddBox(c.min, c.max);
    return g;
  }

  static inline game::GameStaticDataContainer* data = nullptr;
  std::shared_ptr<game::LevelStaticData> _level;
  engine::World _world;
};

TEST_P(LevelTemplatesTest, CellsAreUnitColumnsWithTheirOriginOnTheWalkingTop) {
  const std::vector<CellBox> cells = LoadCells();
  ASSERT_GE(cells.size(), 100u);
  std::map<std::pair<int, int>, int> perSquare;
  for (const CellBox& c : cells) {
    // The blast measures the distance to the origin, so it must be where characters stand.
    EXPECT_NEAR(c.origin.y, c.max.y, 1e-4f) << c.name;
    EXPECT_NEAR(c.max.x - c.min.x, 1.f, 1e-4f) << c.name;
    EXPECT_NEAR(c.max.z - c.min.z, 1.f, 1e-4f) << c.name;
    EXPECT_NEAR(c.min.y, -1.f, 1e-4f) << c.name;
    // Tops the character walks, or climbs with a probe 0.25 above its feet.
    const float top = c.max.y;
    EXPECT_TRUE(std::abs(top) < 1e-4f || std::abs(top - 0.5f) < 1e-4f || std::abs(top - 1.f) < 1e-4f) << c.name;
    ++perSquare[{int(std::floor(c.min.x + 0.5f)), int(std::floor(c.min.z + 0.5f))}];
  }
  for (const auto& [square, count] : perSquare) EXPECT_EQ(count, 1) << square.first << " " << square.second;
}

TEST_P(LevelTemplatesTest, StartRingStandsOnFloorAndEveryCellTopIsReachableBothWays) {
  const std::vector<CellBox> cells = LoadCells();
  engine::NavMesh mesh;
  mesh.Bake(Geometry(cells));
  ASSERT_FALSE(mesh.Empty());

  // The ring the director lays out round "Center" (the origin): 3 units out, every 37 degrees.
  std::vector<Vector3> ring;
  for (int a = 0; a < 360; a += 37) {
    const float rad = float(a) * float(M_PI) / 180.f;
    const Vector3 raw{3.f * std::cos(rad), 0.5f, 3.f * std::sin(rad)};
    const auto onMesh = mesh.SamplePosition(raw, 10.f);
    ASSERT_TRUE(onMesh) << a;
    EXPECT_NEAR(onMesh->y, 0.f, 0.06f) << a;
    EXPECT_LT(std::hypot(onMesh->x - raw.x, onMesh->z - raw.z), 0.05f) << a;
    ring.push_back(*onMesh);
  }

  const Vector3 home = ring.front();
  engine::NavPath path;
  for (const CellBox& c : cells) {
    const Vector3 top{(c.min.x + c.max.x) * 0.5f, c.max.y, (c.min.z + c.max.z) * 0.5f};
    ASSERT_TRUE(mesh.FindPath(home, top, engine::NavArea::ALL_AREAS, path)) << c.name;
    EXPECT_EQ(path.Status, engine::NavPathStatus::Complete) << c.name;
    EXPECT_NEAR(path.Corners.back().y, top.y, 0.06f) << c.name;
    ASSERT_TRUE(mesh.FindPath(top, home, engine::NavArea::ALL_AREAS, path)) << c.name;
    EXPECT_EQ(path.Status, engine::NavPathStatus::Complete) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelTemplatesTest, ::testing::Range(0, LEVEL_COUNT),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace
