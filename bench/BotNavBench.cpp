// The path queries the bots make in one physics step, through the helpers the bots call: on a
// plain 20x20 cell level and on the shared reference arena (peer-arena.json, HF_PEER_ARENA).
// - worst step: all nine bots start a wander leg at once (random point + path each);
// - busy step: the carrier re-plans toward its moving target and one bot starts a wander leg.
// Bots stand on random points of the mesh; targets move by one step of a running character.
#include <benchmark/benchmark.h>

#include <vector>

#include "PeerArena.h"
#include "core/constants/Layers.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "game/level/bots/RaceBotHelper.h"

using engine::NavGeometry;
using engine::NavPath;
using engine::Vector3;
using game::RaceBotHelper;

namespace {

constexpr int BOTS = 9;
constexpr int POSITION_SETS = 64;

NavGeometry PlainLevel() {
  NavGeometry g;
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 20; ++j) g.AddBox({float(i) - 10, -1, float(j) - 10}, {float(i) - 9, 0, float(j) - 9});
  return g;
}

// The level as the game has it: cell colliders under a navigation surface.
struct Level {
  engine::World world;
  // Sets of bot positions on the mesh, one set per simulated step.
  std::vector<std::vector<Vector3>> positions;

  void Build(const NavGeometry& geometry) {
    world.SetDrawEnabled(false);
    engine::GameObject* level = engine::GameObject::Create("LevelContainer");
    for (const auto& box : geometry.boxes()) {
      engine::GameObject* cell = engine::GameObject::Create("Cell", &level->transform());
      cell->SetLayer(core::Layers::CELL);
      cell->transform().SetPosition((box.Bounds.Min + box.Bounds.Max) * 0.5f);
      cell->AddComponent<engine::BoxCollider>()->SetSize(box.Bounds.Max - box.Bounds.Min);
    }
    level->AddComponent<engine::NavMeshSurface>()->BuildNavMesh();
  }
};

// Arg 0: the plain level, 1: the reference arena.
bool Prepare(benchmark::State& state, Level& level) {
  engine::Log::SetStderrEnabled(false);
  NavGeometry geometry;
  if (state.range(0) == 0) {
    geometry = PlainLevel();
  } else {
    if (!hf_bench::LoadPeerArena().ok) {
      state.SkipWithError("reference arena not found (set HF_PEER_ARENA)");
      return false;
    }
    geometry = hf_bench::PeerArenaGeometry(hf_bench::LoadPeerArena(), false);
  }
  level.Build(geometry);
  engine::Random::InitState(2024);
  for (int s = 0; s < POSITION_SETS; ++s) {
    std::vector<Vector3> set;
    while (int(set.size()) < BOTS)
      if (auto p = RaceBotHelper::FindNearestPoint(RaceBotHelper::GetRandomLocation(), 0.5f)) set.push_back(*p);
    level.positions.push_back(std::move(set));
  }
  state.SetLabel(state.range(0) == 0 ? "plain 20x20" : "reference arena");
  return true;
}

void BM_BotPathQueriesWorstStep(benchmark::State& state) {
  Level level;
  if (!Prepare(state, level)) return;
  std::vector<NavPath> paths(BOTS);
  size_t step = 0, corners = 0;
  for (auto _ : state) {
    const auto& bots = level.positions[step++ % POSITION_SETS];
    for (int b = 0; b < BOTS; ++b) {
      const Vector3 target = RaceBotHelper::GetRandomLocation();
      benchmark::DoNotOptimize(RaceBotHelper::FindPath(bots[size_t(b)], target, paths[size_t(b)]));
      corners += paths[size_t(b)].Corners.size();
    }
  }
  state.counters["corners_per_path"] = double(corners) / double(state.iterations() * BOTS);
}
BENCHMARK(BM_BotPathQueriesWorstStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BotPathQueriesBusyStep(benchmark::State& state) {
  Level level;
  if (!Prepare(state, level)) return;
  NavPath pursuit, wander;
  size_t step = 0;
  const Vector3 run{5.f * 0.02f, 0, 0};  // the target ran one step since the last query
  for (auto _ : state) {
    const auto& bots = level.positions[step++ % POSITION_SETS];
    benchmark::DoNotOptimize(RaceBotHelper::FindPath(bots[0], bots[1] + run, pursuit));
    benchmark::DoNotOptimize(RaceBotHelper::FindPath(bots[2], RaceBotHelper::GetRandomLocation(), wander));
  }
}
BENCHMARK(BM_BotPathQueriesBusyStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
