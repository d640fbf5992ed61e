// UI cost per frame on the shipped game: the arena with the main menu open and the match HUD and
// joystick shown, laid out, given the pointer's events and turned into draw geometry (no GL), at
// the portrait phone size, as the renderer asks for it (geometry kept while nothing changed) and
// built afresh every frame; and, in a hidden window's context (llvmpipe under Xvfb here), whole
// frames of a match under the result window's rating, with the world, labels and UI drawn,
// reported as the median and the 99th percentile.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/managers/GameManager.h"
#include "core/ui/UiManager.h"
#include "core/utils/SceneObjectUtils.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Network.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"
#include "game/level/PlayerAutopilot.h"
#include "game/managers/SampleSceneManager.h"
#include "game/ui/MainMenuWindow.h"
#include "HiddenWindow.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float FRAME = 1.f / 60.f;
constexpr int WIDTH = 720, HEIGHT = 1280;

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

game::SampleSceneManager* Director() {
  auto* gm = core::GameManager::instance();
  return gm && gm->HasManager<game::SampleSceneManager>() ? gm->GetManager<game::SampleSceneManager>() : nullptr;
}

// The real boot into the arena, with its main menu open.
void BootToMenu(engine::World& world) {
  engine::Log::SetStderrEnabled(false);
  engine::Prefs::Bind("");
  engine::Network::SetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  engine::Screen::SetSize(WIDTH, HEIGHT);
  engine::Input::AttachTo(world);
  game::RegisterGameComponents();
  world.SetSceneSource(std::make_shared<engine::JsonSceneSource>());
  world.LoadSceneNow("Preloader");
  for (int i = 0; i < 600; ++i) {
    auto* d = Director();
    if (d && d->IsInited() && !world.IsSceneLoadPending()) break;
    world.Tick(FRAME);
  }
  for (int i = 0; i < 30; ++i) world.Tick(FRAME);
}

// The menu with the HUD and joystick up, the finger down: the UI pass of one frame.
engine::ui::UiSystem* MenuAndHudUp(engine::World& world) {
  world.SetDrawEnabled(false);
  BootToMenu(world);
  for (const char* root : {"GameMenu", "Joystick"})
    if (auto* go = core::SceneObjectUtils::FindByRootPath(root)) go->SetActive(true);
  engine::Input::QueuePointerButton(true, {360, 400});  // the finger down: the joystick shows
  world.Tick(FRAME);
  return engine::ui::UiSystem::Current();
}

// What the renderer does each frame: the list it hands in holds the frame before's geometry,
// which stays when nothing changed. `rebuild` clears it first, so every frame is built afresh.
void MenuAndHudFrames(benchmark::State& state, bool rebuild) {
  engine::World world;
  engine::ui::UiSystem* ui = MenuAndHudUp(world);
  engine::UiDrawList list;
  size_t vertices = 0;
  const auto builds = ui->geometryBuilds();
  for (auto _ : state) {
    ui->ProcessInput();
    if (rebuild) list.Clear();
    ui->BuildDrawList(WIDTH, HEIGHT, list);
    vertices = list.vertices().size();
    benchmark::DoNotOptimize(vertices);
  }
  state.counters["elements"] = double(ui->frame().elements().size());
  state.counters["vertices"] = double(vertices);
  state.counters["commands"] = double(list.commands().size());
  state.counters["builds"] = double(ui->geometryBuilds() - builds);
}

void BM_MenuAndHudLayoutAndGeometry(benchmark::State& state) { MenuAndHudFrames(state, false); }
BENCHMARK(BM_MenuAndHudLayoutAndGeometry)->Unit(benchmark::kMicrosecond);

void BM_MenuAndHudRebuiltEveryFrame(benchmark::State& state) { MenuAndHudFrames(state, true); }
BENCHMARK(BM_MenuAndHudRebuiltEveryFrame)->Unit(benchmark::kMicrosecond);

// Full frames in the window during a match: menu's play pressed, the autopilot runs.
void BM_MatchFrameInWindow(benchmark::State& state) {
  auto window = hf_bench::OpenHiddenWindow(WIDTH, HEIGHT);
  if (!window) {
    state.SkipWithError("no display or no OpenGL 3.3 context");
    return;
  }
  engine::World world;
  engine::Renderer renderer;
  renderer.AttachTo(world);
  game::PlayerAutopilot::SetEnabled(true);
  BootToMenu(world);
  auto* ui = core::GameManager::instance()->GetManager<core::UiManager>();
  if (auto* menu = ui->GetWindow<game::MainMenuWindow>()) menu->OnContinueButtonClick();
  for (int i = 0; i < 60 * 6; ++i) world.Tick(FRAME);  // bots join, roulette, count-down
  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = Clock::now();
    world.Tick(FRAME);
    glFinish();
    frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    // A decided match restarts (through the fade) and the menu's play is pressed again.
    if (Director() && Director()->IsMatchOver() && !world.IsSceneLoadPending() && frames.size() % 300 == 0)
      Director()->RestartSceneForce();
    if (auto* menu = ui->GetWindow<game::MainMenuWindow>()) menu->OnContinueButtonClick();
  }
  state.counters["median_ms"] = Percentile(frames, 0.5);
  state.counters["p99_ms"] = Percentile(frames, 0.99);
  state.counters["draw_calls"] = double(renderer.stats().drawCalls);
  state.counters["instances"] = double(renderer.stats().instances);
  state.counters["triangles"] = double(renderer.stats().triangles);
  state.counters["labels"] = double(renderer.stats().labels);
}
BENCHMARK(BM_MatchFrameInWindow)->Iterations(1200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
