// Memory of the shipped game in a hidden window's context (llvmpipe under Xvfb here): at the main
// menu and mid-match, the process's resident set split into the game's own heap (what its C++
// code holds, counted at operator new) and the rest (code, libraries, the GL driver's buffers,
// C libraries' malloc, freed pages malloc keeps), with malloc's whole count beside; then the same after a few more levels in turn, each
// reloaded as a restart does. Headless runs over many matches: bench/memory.sh.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <fstream>
#include <memory>
#include <string>

#include "core/managers/GameManager.h"
#include "core/ui/UiManager.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Network.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/JsonSceneSource.h"
#include "game/GameComponents.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"
#include "game/level/PlayerAutopilot.h"
#include "game/managers/SampleSceneManager.h"
#include "game/ui/MainMenuWindow.h"
#include "HiddenWindow.h"

// The game's own heap is what its C++ code holds: every operator new of this process is counted
// here. The C libraries' malloc (the GL driver, OpenAL, Bullet's aligned allocator, FreeType)
// shows only in malloc's own statistics.
namespace {
std::atomic<long long> liveNewBytes{0};

void* Counted(void* p) {
  if (!p) throw std::bad_alloc();
  liveNewBytes += (long long)malloc_usable_size(p);
  return p;
}
void Uncount(void* p) {
  if (!p) return;
  liveNewBytes -= (long long)malloc_usable_size(p);
  std::free(p);
}
}  // namespace

void* operator new(size_t n) { return Counted(std::malloc(n ? n : 1)); }
void* operator new[](size_t n) { return Counted(std::malloc(n ? n : 1)); }
void* operator new(size_t n, std::align_val_t a) {
  return Counted(std::aligned_alloc(size_t(a), (n + size_t(a) - 1) / size_t(a) * size_t(a)));
}
void* operator new[](size_t n, std::align_val_t a) { return operator new(n, a); }
void operator delete(void* p) noexcept { Uncount(p); }
void operator delete[](void* p) noexcept { Uncount(p); }
void operator delete(void* p, size_t) noexcept { Uncount(p); }
void operator delete[](void* p, size_t) noexcept { Uncount(p); }
void operator delete(void* p, std::align_val_t) noexcept { Uncount(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Uncount(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Uncount(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { Uncount(p); }

namespace {

constexpr float FRAME = 1.f / 60.f;
constexpr double MB = 1024.0 * 1024.0;

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(getpagesize()) / MB;
}

// Everything malloc handed out and got not back, the GL driver's included.
double MallocMb() {
  const struct mallinfo2 m = mallinfo2();
  return double(m.uordblks + m.hblkhd) / MB;
}

double GameHeapMb() { return double(liveNewBytes.load()) / MB; }

void Report(benchmark::State& state, const std::string& when) {
  state.counters[when + "_rss_mb"] = ResidentMb();
  state.counters[when + "_game_heap_mb"] = GameHeapMb();
  state.counters[when + "_malloc_mb"] = MallocMb();
  state.counters[when + "_rest_mb"] = ResidentMb() - GameHeapMb();
}

game::SampleSceneManager* Director() {
  auto* gm = core::GameManager::instance();
  return gm && gm->HasManager<game::SampleSceneManager>() ? gm->GetManager<game::SampleSceneManager>() : nullptr;
}

template <class F>
void TickUntil(engine::World& world, F done, int cap) {
  for (int i = 0; i < cap && !done(); ++i) world.Tick(FRAME);
}

bool MenuUp(engine::World& world) {
  auto* d = Director();
  return d && d->IsInited() && !world.IsSceneLoadPending();
}

void PressPlay() {
  auto* ui = core::GameManager::instance()->GetManager<core::UiManager>();
  if (auto* menu = ui->GetWindow<game::MainMenuWindow>()) menu->OnContinueButtonClick();
}

void BM_WindowMemory(benchmark::State& state) {
  auto window = hf_bench::OpenHiddenWindow(720, 1280);
  if (!window) {
    state.SkipWithError("no display or no OpenGL 3.3 context");
    return;
  }
  engine::Log::SetStderrEnabled(false);
  for (auto _ : state) {
    engine::World world;
    engine::Renderer renderer;
    renderer.AttachTo(world);
    engine::Prefs::Bind("");
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    game::PlayerAutopilot::SetEnabled(true);
    game::RegisterGameComponents();
    world.SetSceneSource(std::make_shared<engine::JsonSceneSource>());
    world.LoadSceneNow("Preloader");
    TickUntil(world, [&] { return MenuUp(world); }, 600);
    for (int i = 0; i < 60; ++i) world.Tick(FRAME);
    Report(state, "menu");

    PressPlay();
    for (int i = 0; i < 60 * 12; ++i) world.Tick(FRAME);  // bots join, count-down, a few seconds of play
    Report(state, "match");

    // The next levels in turn, each reloaded through the fade and played for a while: the heap
    // mid-match must not grow with the levels seen.
    auto& levels = core::GameManager::instance()->GetManager<game::GameStaticDataContainer>()->Levels;
    auto& god = core::GameManager::instance()->GetManager<game::GameDynamicDataContainer>()->God();
    const int matches = int(state.range(0));
    for (int match = 1; match <= matches; ++match) {
      god.SetCurrentLevelIndex(match % int(levels.size()));
      Director()->RestartSceneForce();
      TickUntil(world, [&] { return MenuUp(world); }, 600);
      PressPlay();
      for (int i = 0; i < 60 * 12; ++i) world.Tick(FRAME);
    }
    Report(state, "later_match");
  }
}
BENCHMARK(BM_WindowMemory)->Arg(4)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
