// The shipped levels as a match uses them: building the level's objects from its template, baking
// its navigation mesh from the cell colliders, and the rebuild after a blast next to the start
// ring. Run for the smallest, a ringed and the largest level.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "game/GameComponents.h"

using namespace engine;

namespace {

const char* const LEVELS[] = {"Level01", "Level04", "Level11"};
constexpr float BLAST_RADIUS = 2.f;
const Vector3 BLAST{3.f, 1.1f, 0.f};  // a bomb in the hands of a character on a start point

// The origin is the object's own position and decides whether the blast reaches the cell; min and
// max are the world-space corners of its collider and become the navigation box.
struct Cell {
  Vector3 origin, min, max;
};

// Half extents are size times scale and take no account of rotation, so a box is exact only for
// cells aligned with the axes. Size 1 at scale 1 gives corners 0.5 either side of the centre.
std::vector<Cell> Cells(GameObject* level) {
  std::vector<Cell> out;
  for (BoxCollider* box : level->GetComponentsInChildren<BoxCollider>()) {
    const Transform& t = box->transform();
    const Vector3 centre = t.TransformPoint(box->center());
    const Vector3 half = box->size() * t.lossyScale() * 0.5f;
    out.push_back({t.position(), centre - half, centre + half});
  }
  return out;
}

// The distance runs from the blast to the cell's origin, not to its nearest face, and a cell at
// exactly 2 goes too. An origin of (4, 0, 1) is about 1.79 away and is dropped; (5, 0, 0) is about
// 2.28 away and stays.
NavGeometry Geometry(const std::vector<Cell>& cells, bool blasted) {
  NavGeometry g;
  for (const Cell& c : cells)
    if (!blasted || glm::length(c.origin - BLAST) > BLAST_RADIUS) g.AddBox(c.min, c.max);
  return g;
}

// Each benchmark here calls this, and the library may enter a benchmark function several times
// while it settles the iteration count, so the flag keeps the registration to a single run.
void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  Resources::SetRoot("");
  game::RegisterGameComponents();
}

void BM_LevelInstantiate(benchmark::State& state) {
  Setup();
  World world;
  const std::string path = std::string("Prefabs/Levels/") + LEVELS[state.range(0)];
  size_t cells = 0;
  for (auto _ : state) {
    GameObject* level = Instantiate(path);
    // Read while the level still exists, since the label is built after the loop. A failed load
    // counts as 0 cells.
    cells = level ? level->transform().childCount() : 0;
    // Destroying the level inside the loop keeps levels from piling up in the world, but its cost
    // is part of the measured time.
    Object::DestroyImmediate(level);
  }
  state.SetLabel(std::string(LEVELS[state.range(0)]) + ", " + std::to_string(cells) + " cells");
}
BENCHMARK(BM_LevelInstantiate)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_LevelNavBake(benchmark::State& state) {
  Setup();
  World world;
  const std::vector<Cell> cells = Cells(Instantiate(std::string("Prefabs/Levels/") + LEVELS[state.range(0)]));
  const NavGeometry geometry = Geometry(cells, false);
  for (auto _ : state) {
    // A new mesh per iteration makes every bake start from nothing.
    NavMesh mesh;
    benchmark::DoNotOptimize(mesh.Bake(geometry));
  }
  state.SetLabel(LEVELS[state.range(0)]);
}
BENCHMARK(BM_LevelNavBake)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_LevelNavRebuildAfterBlast(benchmark::State& state) {
  Setup();
  World world;
  const std::vector<Cell> cells = Cells(Instantiate(std::string("Prefabs/Levels/") + LEVELS[state.range(0)]));
  const NavGeometry whole = Geometry(cells, false), blasted = Geometry(cells, true);
  NavMesh mesh;
  int tiles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The update leaves the mesh in its blasted state, so the whole level is baked again, untimed,
    // before each one. Without that, later iterations would update to geometry the mesh already
    // has.
    mesh.Bake(whole);
    state.ResumeTiming();
    tiles = mesh.Update(blasted).TilesBuilt;
  }
  state.SetLabel(std::string(LEVELS[state.range(0)]) + ", " + std::to_string(whole.boxes().size() - blasted.boxes().size()) +
                 " cells gone, " + std::to_string(tiles) + " tiles rebuilt");
}
BENCHMARK(BM_LevelNavRebuildAfterBlast)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
