// A drawn frame in the middle of a match, as the desktop window shows it: the shipped game booted
// in a hidden window (llvmpipe under Xvfb here), the autopilot playing, every frame ticked and
// drawn to the end (glFinish). Sizes: the portrait default and the pixels of a 390x844 phone at
// DPR 3, which the browser build's page benchmark uses. Skipped without a display.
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
#include "engine/platform/Window.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"
#include "engine/scene/JsonSceneSource.h"
#include "game/GameComponents.h"
#include "game/level/PlayerAutopilot.h"
#include "game/managers/SampleSceneManager.h"
#include "HiddenWindow.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float FRAME = 1.f / 60.f;
constexpr int MEASURED_FRAMES = 600;

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

template <class F>
bool TickUntil(engine::World& world, F done, long cap) {
  for (long i = 0; i < cap; ++i) {
    if (done()) return true;
    world.Tick(FRAME);
  }
  return done();
}

void BM_DrawnMatchFrame(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Prefs::Bind("");
  auto window = hf_bench::OpenHiddenWindow(int(state.range(0)), int(state.range(1)));
  engine::Log::SetStderrEnabled(false);
  if (!window) {
    state.SkipWithError("no display or no OpenGL 3.3 context");
    return;
  }
  window->SetVsync(false);
  std::vector<double> frames;
  for (auto _ : state) {
    engine::World world;
    engine::Renderer renderer;
    renderer.AttachTo(world);
    game::PlayerAutopilot::SetEnabled(true);
    game::RegisterGameComponents();
    world.SetSceneSource(std::make_shared<engine::JsonSceneSource>());
    world.LoadSceneNow("Preloader");
    game::SampleSceneManager* director = nullptr;
    auto ready = [&] {
      auto* registry = core::GameManager::instance();
      director = registry && registry->HasManager<game::SampleSceneManager>()
                     ? registry->GetManager<game::SampleSceneManager>() : nullptr;
      return director && director->IsInited() && !world.IsSceneLoadPending();
    };
    TickUntil(world, ready, 600);
    if (!director) {
      state.SkipWithError("the arena did not load");
      return;
    }
    bool released = false;
    director->MatchStarted.SubscribeOnce([&] { released = true; });
    director->StartMatch();
    TickUntil(world, [&] { return released; }, 60 * 30);
    TickUntil(world, [] { return false; }, 180);  // into the match, as the page benchmark
    for (int i = 0; i < MEASURED_FRAMES && !director->IsMatchOver(); ++i) {
      const auto t0 = Clock::now();
      world.Tick(FRAME);
      glFinish();
      frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      window->SwapBuffers();
    }
  }
  state.counters["frames"] = double(frames.size());
  state.counters["frame_p50_ms"] = Percentile(frames, 0.5);
  state.counters["frame_p99_ms"] = Percentile(frames, 0.99);
}
BENCHMARK(BM_DrawnMatchFrame)->Args({720, 1280})->Args({1170, 2532})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
