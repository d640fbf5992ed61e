// A surface's later builds keep the boxes of its last walk and drop those that went away; every
// change a level can see must still end in the mesh a walk over every collider would bake.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/nav/NavMeshSurface.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// CELL is a layer number and becomes a mask bit through 1 << CELL; SIZE is the number of cells
// along each side.
constexpr int CELL = 8, SIZE = 12;

using LinkKey = std::tuple<float, float, float, float, float, float>;

// Sorted, so two meshes compare equal whatever order their links were made in. The coordinates
// themselves must match exactly, with no tolerance.
std::vector<LinkKey> Links(NavMesh& mesh) {
  std::vector<LinkKey> out;
  for (const NavLink& l : mesh.Links()) out.emplace_back(l.Start.x, l.Start.y, l.Start.z, l.End.x, l.End.y, l.End.z);
  std::sort(out.begin(), out.end());
  return out;
}

// Adds up half the cross product of two edges for each index triple. The total does not depend on
// how the surface is cut into triangles, so two bakes may triangulate differently and still agree.
float Area(NavMesh& mesh) {
  const NavTriangulation& t = mesh.Triangulation();
  float sum = 0;
  for (size_t i = 0; i + 2 < t.Indices.size(); i += 3) {
    const Vector3 a = t.Vertices[size_t(t.Indices[i])], b = t.Vertices[size_t(t.Indices[i + 1])],
                  c = t.Vertices[size_t(t.Indices[i + 2])];
    sum += 0.5f * glm::length(glm::cross(b - a, c - a));
  }
  return sum;
}

struct Level {
  World world;
  GameObject* root = nullptr;
  std::vector<GameObject*> cells;  // row-major, SIZE x SIZE; a hole at (5, 5)

  Level() {
    world.SetDrawEnabled(false);
    root = GameObject::Create("Level");
    for (int z = 0; z < SIZE; ++z)
      for (int x = 0; x < SIZE; ++x) {
        if (x == 5 && z == 5) {
          // The null entry keeps later cells at index z * SIZE + x; (5, 5) itself is entry 65.
          cells.push_back(nullptr);
          continue;
        }
        cells.push_back(AddCell(x, z));
      }
  }
  GameObject* AddCell(int x, int z) {
    GameObject* cell = GameObject::Create("Cell", &root->transform());
    cell->SetLayer(CELL);
    cell->transform().SetPosition({float(x) + 0.5f, -0.5f, float(z) + 0.5f});
    cell->AddComponent<BoxCollider>();
    return cell;
  }
  // Gives null for the hole. The list is not updated when a case destroys a cell or fills the
  // hole, so use it only for cells that are still there.
  GameObject* At(int x, int z) { return cells[size_t(z * SIZE + x)]; }
};

TEST(NavSurfaceUpdateTest, EveryKindOfChangeEndsInTheMeshOfAFullWalk) {
  struct Case {
    const char* name;
    void (*change)(Level&);
  } cases[] = {
      {"cells destroyed",
       [](Level& l) {
         Object::DestroyImmediate(l.At(3, 3));
         Object::DestroyImmediate(l.At(3, 4));
       }},
      {"collider disabled", [](Level& l) { l.At(8, 2)->GetComponent<BoxCollider>()->SetEnabled(false); }},
      {"object deactivated", [](Level& l) { l.At(2, 9)->SetActive(false); }},
      {"made a trigger", [](Level& l) { l.At(9, 9)->GetComponent<BoxCollider>()->SetIsTrigger(true); }},
      {"moved off the mask", [](Level& l) { l.At(1, 1)->SetLayer(0); }},
      {"hole filled", [](Level& l) { l.AddCell(5, 5); }},
      {"cell raised", [](Level& l) { l.At(6, 6)->transform().SetPosition({6.5f, 0.f, 6.5f}); }},
      {"cell grown", [](Level& l) { l.At(7, 3)->GetComponent<BoxCollider>()->SetSize({1, 2, 1}); }},
      {"cell given a body, then moved",
       [](Level& l) {
         l.At(4, 8)->AddComponent<Rigidbody>()->SetIsKinematic(true);
         l.At(4, 8)->transform().SetPosition({4.5f, 0.f, 8.5f});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    auto* surface = level.root->AddComponent<NavMeshSurface>();
    surface->LayerMask = 1 << CELL;
    // This first build gives the surface an earlier walk to keep boxes from; without it the build
    // after the change would be a full walk too and the test would compare nothing new.
    surface->BuildNavMesh();
    c.change(level);
    // Runs before both later builds, so the updated surface and the fresh one see the same level.
    Physics::SyncTransforms();
    surface->BuildNavMesh();

    // A surface that has never built has no boxes to reuse, so its mesh is the reference for the
    // updated one.
    auto* fresh = level.root->AddComponent<NavMeshSurface>();
    fresh->LayerMask = 1 << CELL;
    fresh->BuildNavMesh();
    EXPECT_EQ(Links(surface->navMesh()), Links(fresh->navMesh()));
    EXPECT_NEAR(Area(surface->navMesh()), Area(fresh->navMesh()), 1e-3f);
    // The limit is 12 * 12 - 1.5 = 142.5. It looks at the reference mesh itself, which the two
    // comparisons above cannot judge.
    EXPECT_LT(Area(fresh->navMesh()), float(SIZE * SIZE) - 1.5f) << "every change here takes some walkable top";
  }
}

}  // namespace
