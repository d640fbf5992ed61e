#pragma once
// Whole matches of the shipped game, headless, as the match benchmarks play them: the real boot,
// arena scene, level templates, characters, bots, bomb and boosters. Times every frame tick of
// play and the ticks in which a bomb exploded, and samples the resident set while playing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

namespace hf_bench {

struct MatchRun {
  std::vector<double> ticks, explosionTicks;  // ms
  double gameSeconds = 0, realSeconds = 0;    // of play only
  double totalGame = 0, totalReal = 0;        // boot, menus, roulettes, results and reloads included
  double peakRssMb = 0;                       // highest resident set seen while playing
  int decided = 0;
};

inline double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// Resident set now, from /proc (0 where it cannot be read).
inline double ResidentMb() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  return read == 2 ? double(resident) * 4096.0 / (1024.0 * 1024.0) : 0;
}

template <class T>
T* Manager() {
  auto* registry = core::GameManager::instance();
  return registry && registry->HasManager<T>() ? registry->GetManager<T>() : nullptr;
}

// Ticks until `done` holds or `cap` frames passed; true when it held.
template <class F>
bool TickUntil(engine::World& world, F done, long cap, float frame) {
  for (long i = 0; i < cap; ++i) {
    if (done()) return true;
    world.Tick(frame);
  }
  return done();
}

// `matches` matches, match i on level i of the level list (round it).
inline MatchRun PlayWholeMatches(int matches) {
  using Clock = std::chrono::steady_clock;
  constexpr float FRAME = 1.f / 60.f;
  constexpr long FRAME_CAP = 60L * 60 * 15;
  MatchRun run;
  engine::World world;
  world.SetDrawEnabled(false);
  game::PlayerAutopilot::SetEnabled(true);
  game::RegisterGameComponents();
  world.SetSceneSource(std::make_shared<engine::JsonSceneSource>());
  world.LoadSceneNow("Preloader");
  bool loaded = false;
  world.sceneLoaded.Subscribe([&](engine::Scene*) { loaded = true; });
  const auto runStart = Clock::now();
  for (int match = 0; match < matches; ++match) {
    game::SampleSceneManager* director = nullptr;
    auto ready = [&] {
      director = Manager<game::SampleSceneManager>();
      return loaded && director && director->IsInited() && !world.IsSceneLoadPending();
    };
    TickUntil(world, ready, 600, FRAME);
    if (!director) break;
    auto& god = Manager<game::GameDynamicDataContainer>()->God();
    const int levels = int(Manager<game::GameStaticDataContainer>()->Levels.size());
    if (god.CurrentLevelIndex() != match % levels) {
      god.SetCurrentLevelIndex(match % levels);
      loaded = false;
      director->RestartSceneForce();
      TickUntil(world, ready, 600, FRAME);
    }
    auto* bombs = Manager<game::SampleSceneBombManager>();
    bool released = false;
    director->MatchStarted.SubscribeOnce([&] { released = true; });
    director->StartMatch();
    TickUntil(world, [&] { return released; }, 60 * 30, FRAME);
    const double start = engine::Time::time();
    const auto realStart = Clock::now();
    long frames = 0;
    while (!director->IsMatchOver() && frames++ < FRAME_CAP) {
      const int explosions = bombs->Explosions();
      const auto t0 = Clock::now();
      world.Tick(FRAME);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      run.ticks.push_back(ms);
      if (bombs->Explosions() != explosions) run.explosionTicks.push_back(ms);
      if (frames % 600 == 1) run.peakRssMb = std::max(run.peakRssMb, ResidentMb());
    }
    run.realSeconds += std::chrono::duration<double>(Clock::now() - realStart).count();
    run.gameSeconds += engine::Time::time() - start;
    run.decided += director->IsMatchOver() ? 1 : 0;
    loaded = false;
    director->RestartSceneForce();
  }
  run.totalReal = std::chrono::duration<double>(Clock::now() - runStart).count();
  run.totalGame = engine::Time::time();
  return run;
}

// The figures every whole-match benchmark reports.
inline void ReportMatchRun(benchmark::State& state, const MatchRun& run) {
  state.counters["matches_decided"] = run.decided;
  state.counters["tick_p50_ms"] = Percentile(run.ticks, 0.5);
  state.counters["tick_p99_ms"] = Percentile(run.ticks, 0.99);
  state.counters["explosions"] = double(run.explosionTicks.size());
  state.counters["explosion_tick_p50_ms"] = Percentile(run.explosionTicks, 0.5);
  state.counters["explosion_tick_max_ms"] = Percentile(run.explosionTicks, 1.0);
  state.counters["x_real_time_play"] = run.realSeconds > 0 ? run.gameSeconds / run.realSeconds : 0;
  state.counters["rss_mb"] = run.peakRssMb;
}

}  // namespace hf_bench
