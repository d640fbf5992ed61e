// Navigation on the shared reference arena (20x20 unit cells, holes, 0.5 raised blocks), the
// workload other engines are measured on: a full bake, the rebuild after an explosion removed
// five cells, and path queries between random points.
// The arena file is read at run time: HF_PEER_ARENA, else /work/shared/bench/peer-arena.json.
#include <benchmark/benchmark.h>

#include <random>
#include <utility>
#include <vector>

#include "PeerArena.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace {

using hf_bench::LoadPeerArena;

const hf_bench::PeerArena& LoadArena() { return LoadPeerArena(); }

NavGeometry Geometry(const hf_bench::PeerArena& a, bool exploded) { return hf_bench::PeerArenaGeometry(a, exploded); }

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
  // Points over the whole grid, whatever its size (cell centres reach grid / 2 - 0.5 out).
  const float reach = float(LoadArena().grid) * 0.5f - 0.5f;
  std::uniform_real_distribution<float> coord(-reach, reach);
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
