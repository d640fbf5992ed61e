// What each graphics quality level costs to draw: the shipped game booted from its own scenes up
// to the arena behind the main menu (the floor, the player and the bots with their name labels),
// drawn at two portrait phone sizes (720 and 1080 wide) into an offscreen target in a hidden window's context
// (llvmpipe under Xvfb here). The UI pass is left out: the levels do not change it. Without a
// display the benchmark is skipped with a message.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "engine/object/World.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/TempDir.h"
#include "engine/platform/Window.h"
#include "engine/render/Label.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/AdMediation.h"
#include "game/GameComponents.h"

using namespace engine;

namespace {


Window* SharedWindow() {
  static std::unique_ptr<Window> window = [] {
    Log::SetStderrEnabled(false);
    WindowSettings s;
    s.visible = false;
    auto w = Window::Create(s);
    if (!w) std::fprintf(stderr, "QualityBench: no display or no OpenGL 3.3 context; skipped\n");
    return w;
  }();
  return window.get();
}

// The game up to the arena, once for every level.
struct BootedGame {
  BootedGame() {
    DataDir::SetOverride(data.path());
    game::RegisterGameComponents();
    sdk::AdNetworkSettings quick;
    quick.InitDelay = 0.05;
    quick.LoadDelay = 0.05;
    ads.emplace(quick);
    world.SetSceneSource(std::make_shared<JsonSceneSource>());
    world.LoadSceneNow("Preloader");
    for (int i = 0; i < 1200 && world.ActiveScene()->name() != "SampleScene"; ++i) world.Tick(1.f / 60.f);
    for (int i = 0; i < 120; ++i) world.Tick(1.f / 60.f);
  }
  testutil::TempDir data;
  std::optional<sdk::AdMediation> ads;
  World world;
};

BootedGame& Game() {
  static BootedGame game;
  return game;
}

void BM_DrawArenaAtQualityLevel(benchmark::State& state) {
  if (!SharedWindow()) {
    state.SkipWithError("no display");
    return;
  }
  BootedGame& game = Game();
  if (game.world.ActiveScene()->name() != "SampleScene") {
    state.SkipWithError("the game did not reach the arena");
    return;
  }
  QualitySettings::SetQualityLevel(int(state.range(0)));
  const int WIDTH = int(state.range(1)), HEIGHT = WIDTH * 16 / 9;
  Renderer renderer;
  RenderTarget target(WIDTH, HEIGHT);
  target.Bind();
  renderer.Render(WIDTH, HEIGHT);  // uploads and the scaled target out of the way
  glFinish();
  for (auto _ : state) {
    renderer.Render(WIDTH, HEIGHT);
    glFinish();  // count the rasterising, not just the submission
  }
  RenderTarget::Unbind();
  state.SetLabel(QualitySettings::Current().name);
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["triangles"] = double(renderer.stats().triangles);
  state.counters["labels"] = renderer.stats().labels;
  state.counters["renderers"] = double(MeshRenderer::allEnabled().size());
  QualitySettings::SetQualityLevel(QualitySettings::DEFAULT_LEVEL);
}
BENCHMARK(BM_DrawArenaAtQualityLevel)->ArgNames({"level", "width"})->ArgsProduct({{0, 1, 2}, {720, 1080}})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
