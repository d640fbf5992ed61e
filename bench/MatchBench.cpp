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

namespace {

using Clock = std::chrono::steady_clock;
constexpr float FRAME = 1.f / 60.f;
constexpr int MATCHES = 20;
constexpr long FRAME_CAP = 60L * 60 * 15;

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

template <class T>
T* Manager() {
  auto* registry = core::GameManager::instance();
  return registry && registry->HasManager<T>() ? registry->GetManager<T>() : nullptr;
}

// Ticks until `done` holds or `cap` frames passed; true when it held.
template <class F>
bool TickUntil(engine::World& world, F done, long cap) {
  for (long i = 0; i < cap; ++i) {
    if (done()) return true;
    world.Tick(FRAME);
  }
  return done();
}

void BM_WholeMatches(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Prefs::Bind("");
  std::vector<double> ticks, explosionTicks;
  double gameSeconds = 0, realSeconds = 0, totalGame = 0, totalReal = 0;
  int decided = 0;
  for (auto _ : state) {
    engine::World world;
    world.SetDrawEnabled(false);
    game::PlayerAutopilot::SetEnabled(true);
    game::RegisterGameComponents();
    world.SetSceneSource(std::make_shared<engine::JsonSceneSource>());
    world.LoadSceneNow("Preloader");
    bool loaded = false;
    world.sceneLoaded.Subscribe([&](engine::Scene*) { loaded = true; });
    const auto runStart = Clock::now();
    for (int match = 0; match < MATCHES; ++match) {
      game::SampleSceneManager* director = nullptr;
      auto ready = [&] {
        director = Manager<game::SampleSceneManager>();
        return loaded && director && director->IsInited() && !world.IsSceneLoadPending();
      };
      TickUntil(world, ready, 600);
      if (!director) break;
      auto& god = Manager<game::GameDynamicDataContainer>()->God();
      const int levels = int(Manager<game::GameStaticDataContainer>()->Levels.size());
      if (god.CurrentLevelIndex() != match % levels) {  // one level after another
        god.SetCurrentLevelIndex(match % levels);
        loaded = false;
        director->RestartSceneForce();
        TickUntil(world, ready, 600);
      }
      auto* bombs = Manager<game::SampleSceneBombManager>();
      bool released = false;
      director->MatchStarted.SubscribeOnce([&] { released = true; });
      director->StartMatch();
      TickUntil(world, [&] { return released; }, 60 * 30);
      const double start = engine::Time::time();
      const auto realStart = Clock::now();
      long frames = 0;
      while (!director->IsMatchOver() && frames++ < FRAME_CAP) {
        const int explosions = bombs->Explosions();
        const auto t0 = Clock::now();
        world.Tick(FRAME);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        ticks.push_back(ms);
        if (bombs->Explosions() != explosions) explosionTicks.push_back(ms);
      }
      realSeconds += std::chrono::duration<double>(Clock::now() - realStart).count();
      gameSeconds += engine::Time::time() - start;
      decided += director->IsMatchOver() ? 1 : 0;
      loaded = false;
      director->RestartSceneForce();
    }
    totalReal = std::chrono::duration<double>(Clock::now() - runStart).count();
    totalGame = engine::Time::time();
  }
  state.counters["matches_decided"] = decided;
  state.counters["tick_p50_ms"] = Percentile(ticks, 0.5);
  state.counters["tick_p99_ms"] = Percentile(ticks, 0.99);
  state.counters["tick_max_ms"] = Percentile(ticks, 1.0);
  state.counters["explosions"] = double(explosionTicks.size());
  state.counters["explosion_tick_p50_ms"] = Percentile(explosionTicks, 0.5);
  state.counters["explosion_tick_max_ms"] = Percentile(explosionTicks, 1.0);
  state.counters["x_real_time_play"] = realSeconds > 0 ? gameSeconds / realSeconds : 0;
  // Boot, menus, roulettes, results and reloads included.
  state.counters["x_real_time_run"] = totalReal > 0 ? totalGame / totalReal : 0;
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
