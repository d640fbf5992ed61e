// Whole matches of the shipped game, headless: the real boot, arena scene, level templates,
// characters, bots, bomb and boosters, one level after another. Measures every frame tick of
// play (one 60 Hz frame: physics steps, brains, bomb, tweens, cameras), the ticks in which a bomb
// exploded (kill, cells destroyed, navigation rebuilt, bomb handed on), and how much faster than
// real time a match runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "core/managers/GameManager.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/time/Time.h"
#include "game/GameComponents.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"
#include "game/level/PlayerAutopilot.h"
#include "game/managers/SampleSceneBombManager.h"
#include "game/managers/SampleSceneManager.h"
#include "PeerArena.h"
#include "engine/physics/Rigidbody.h"
#include "support/MatchFixture.h"
#include "WholeMatches.h"

namespace {

constexpr int MATCHES = 20;

void BM_WholeMatches(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Prefs::Bind("");
  hf_bench::MatchRun run;
  for (auto _ : state) run = hf_bench::PlayWholeMatches(MATCHES);
  hf_bench::ReportMatchRun(state, run);
  state.counters["tick_max_ms"] = hf_bench::Percentile(run.ticks, 1.0);
  // Boot, menus, roulettes, results and reloads included.
  state.counters["x_real_time_run"] = run.totalReal > 0 ? run.totalGame / run.totalReal : 0;
}
BENCHMARK(BM_WholeMatches)->Iterations(1)->Unit(benchmark::kMillisecond);

// One explosion on the shared reference arena (the 20x20 cells of peer-arena.json with its holes
// and raised blocks, ten characters released): the carrier at the centre is killed, the cells
// within the blast radius go, the navigation is rebuilt and the bomb handed on.
void BM_ExplosionOnPeerArena(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  const hf_bench::PeerArena& arena = hf_bench::LoadPeerArena();
  if (!arena.ok) {
    state.SkipWithError("no peer arena");
    return;
  }
  int destroyedCells = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto match = std::make_unique<testsupport::MatchWorld>(9, 0);
    match->LoadArena();
    engine::GameObject* container = match->Container();
    const float half = float(arena.grid) * 0.5f;
    for (int i = 0; i < arena.grid; ++i)
      for (int j = 0; j < arena.grid; ++j) {
        if (arena.holes.count({i, j})) continue;
        match->AddCell({float(i) - half + 0.5f, 0, float(j) - half + 0.5f}, &container->transform());
        if (arena.blocks.count({i, j})) match->AddCell({float(i) - half + 0.5f, 0.5f, float(j) - half + 0.5f});
      }
    match->director->UpdateLevelNavMesh();
    match->StartAndRelease();
    game::Character* carrier = match->bombs->CurrentCharacter();
    carrier->rigidbody()->SetPosition({0, 0, 0});
    match->StepSeconds(0.1);
    const int before = match->bombs->CellsDestroyed();
    state.ResumeTiming();
    match->bombs->Boom();
    state.PauseTiming();
    destroyedCells = match->bombs->CellsDestroyed() - before;
    match.reset();
    state.ResumeTiming();
  }
  state.counters["cells_destroyed"] = destroyedCells;
}
BENCHMARK(BM_ExplosionOnPeerArena)->Iterations(30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
