#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/nav/NavArea.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavPath.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/object/World.h"
#include "engine/scene/Instantiate.h"
#include "game/GameComponents.h"

namespace levelnavtest {

// Triangles of the surface's mesh that no complete path reaches from the start ring.
int CountUnreachable(engine::NavMeshSurface& surface) {
  surface.BuildNavMesh();
  engine::NavMesh& mesh = surface.navMesh();
  const auto start = mesh.SamplePosition({3, 0.5f, 0}, 10);
  if (!start) return -1;
  const engine::NavTriangulation& t = mesh.Triangulation();
  engine::NavPath route;
  int unreachable = 0;
  for (size_t i = 0; i + 2 < t.Indices.size(); i += 3) {
    const engine::Vector3 c = (t.Vertices[size_t(t.Indices[i])] + t.Vertices[size_t(t.Indices[i + 1])] +
                               t.Vertices[size_t(t.Indices[i + 2])]) / 3.f;
    if (!mesh.FindPath(*start, c, engine::NavArea::ALL_AREAS, route) || route.Status != engine::NavPathStatus::Complete)
      ++unreachable;
  }
  return unreachable;
}

TEST(LevelConnectivity, AnIslandTooFarToJumpToIsReported) {
  engine::World world;
  engine::GameObject* container = engine::GameObject::Create("LevelContainer");
  auto* surface = container->AddComponent<engine::NavMeshSurface>();
  for (float x0 : {-2.f, 6.f})  // a 4-unit gap: no jump reaches across
    for (float x = x0; x < x0 + 4; ++x)
      for (float z = -2; z < 2; ++z) {
        engine::GameObject* cell = engine::GameObject::Create("Cell", &container->transform());
        cell->SetLayer(8);
        cell->transform().SetPosition({x + 0.5f, 0, z + 0.5f});
        cell->AddComponent<engine::BoxCollider>()->SetCenter({0, -0.5f, 0});
      }
  EXPECT_GT(CountUnreachable(*surface), 0);
}

// Every shipped level, baked as the match director bakes it, lets a character walk, jump and
// climb from the start ring to every part of the walkable surface.
TEST(ShippedLevels, EveryWalkablePlaceIsReachableFromTheStartRing) {
  game::RegisterGameComponents();
  for (int n = 1; n <= 20; ++n) {
    char path[64];
    std::snprintf(path, sizeof path, "Prefabs/Levels/Level%02d", n);
    SCOPED_TRACE(path);
    engine::World world;
    engine::GameObject* container = engine::GameObject::Create("LevelContainer");
    auto* surface = container->AddComponent<engine::NavMeshSurface>();
    ASSERT_NE(engine::Instantiate(path, &container->transform()), nullptr);
    EXPECT_EQ(CountUnreachable(*surface), 0);
  }
}

}  // namespace levelnavtest
