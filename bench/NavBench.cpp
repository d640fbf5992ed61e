// Navigation on the shared reference arena (20x20 unit cells, holes, 0.5 raised blocks), the
// workload other engines are measured on: a full bake, the rebuild after an explosion removed
// five cells, and path queries between random points.
// The arena file is read at run time: HF_PEER_ARENA, else /work/shared/bench/peer-arena.json.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace {

using Cell = std::pair<int, int>;

struct Arena {
  int grid = 0;
  std::set<Cell> holes, blocks, explosion;
  bool ok = false;
};

std::set<Cell> Cells(const nlohmann::json& list) {
  std::set<Cell> out;
  for (const auto& c : list) out.insert({c.at(0).get<int>(), c.at(1).get<int>()});
  return out;
}

const Arena& LoadArena() {
  static Arena arena = [] {
    Arena a;
    const char* env = std::getenv("HF_PEER_ARENA");
    std::ifstream in(env ? env : "/work/shared/bench/peer-arena.json");
    if (!in) return a;
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) return a;
    a.grid = j.at("grid").get<int>();
    a.holes = Cells(j.at("holes"));
    a.blocks = Cells(j.at("blocks").at("cells"));
    a.explosion = Cells(j.at("explosion").at("cells"));
    a.ok = true;
    return a;
  }();
  return arena;
}

// Cell (i, j) is a unit box centred at (i - 9.5, -0.5, j - 9.5) for the 20 grid; a block sits on top.
NavGeometry Geometry(const Arena& a, bool exploded) {
  NavGeometry g;
  const float half = float(a.grid) * 0.5f;
  for (int i = 0; i < a.grid; ++i) {
    for (int j = 0; j < a.grid; ++j) {
      if (a.holes.count({i, j}) || (exploded && a.explosion.count({i, j}))) continue;
      const float x = float(i) - half, z = float(j) - half;
      g.AddBox({x, -1, z}, {x + 1, 0, z + 1});
      if (a.blocks.count({i, j})) g.AddBox({x, 0, z}, {x + 1, 0.5f, z + 1});
    }
  }
  return g;
}

bool Ready(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  if (LoadArena().ok) return true;
  state.SkipWithError("reference arena not found (set HF_PEER_ARENA)");
  return false;
}

void BM_NavBake(benchmark::State& state) {
  if (!Ready(state)) return;
  const NavGeometry geometry = Geometry(LoadArena(), false);
  NavBuildStats stats;
  for (auto _ : state) {
    NavMesh mesh;
    stats = mesh.Bake(geometry);
    benchmark::DoNotOptimize(stats);
  }
  state.counters["tiles"] = stats.TilesBuilt;
  state.counters["links"] = stats.Links;
}
BENCHMARK(BM_NavBake)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_NavRebuildAfterExplosion(benchmark::State& state) {
  if (!Ready(state)) return;
  const NavGeometry whole = Geometry(LoadArena(), false);
  const NavGeometry exploded = Geometry(LoadArena(), true);
  NavMesh mesh;
  NavBuildStats stats;
  for (auto _ : state) {
    state.PauseTiming();
    mesh.Bake(whole);
    state.ResumeTiming();
    stats = mesh.Update(exploded);
    benchmark::DoNotOptimize(stats);
  }
  state.counters["tiles_built"] = stats.TilesBuilt;
  state.counters["tiles_replaced"] = stats.TilesReplaced;
}
BENCHMARK(BM_NavRebuildAfterExplosion)->Iterations(20)->Unit(benchmark::kMillisecond);

// 1,000 random pairs of points of the floor, each iteration one query.
void BM_NavPathQuery(benchmark::State& state) {
  if (!Ready(state)) return;
  NavMesh mesh;
  mesh.Bake(Geometry(LoadArena(), false));
  std::mt19937 rng(12345);
  std::uniform_real_distribution<float> coord(-9.5f, 9.5f);
  std::vector<std::pair<Vector3, Vector3>> pairs;
  while (pairs.size() < 1000) {
    auto a = mesh.SamplePosition({coord(rng), 0.f, coord(rng)}, 1.f);
    auto b = mesh.SamplePosition({coord(rng), 0.f, coord(rng)}, 1.f);
    if (a && b) pairs.emplace_back(*a, *b);
  }
  NavPath path;
  size_t i = 0, corners = 0, found = 0;
  for (auto _ : state) {
    const auto& [from, to] = pairs[i++ % pairs.size()];
    found += mesh.FindPath(from, to, 0x7FFFFFFF, path);
    corners += path.Corners.size();
  }
  state.counters["corners"] = double(corners) / double(state.iterations());
  state.counters["found"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_NavPathQuery)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
