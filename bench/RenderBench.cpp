// Drawing cost: 500 lit cubes at the portrait phone size, offscreen in a hidden window's context
// (llvmpipe under Xvfb here). Without a display the GL benchmarks are skipped with a message.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdio>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

constexpr int WIDTH = 720, HEIGHT = 1280;

// One hidden window for the whole run: its context serves every benchmark.
Window* SharedWindow() {
  static std::unique_ptr<Window> window = [] {
    Log::SetStderrEnabled(false);
    WindowSettings s;
    s.visible = false;
    auto w = Window::Create(s);
    Log::SetStderrEnabled(true);
    if (!w) std::fprintf(stderr, "RenderBench: no display or no OpenGL 3.3 context; GL benchmarks skipped\n");
    return w;
  }();
  return window.get();
}

// A camera looking down at a field of cubes, lit from above.
void BuildCubes(int count) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag(Camera::MAIN_CAMERA_TAG);
  cam->transform().SetPosition({0, 22, -18});
  cam->transform().SetEulerAngles({50, 0, 0});
  cam->AddComponent<Camera>();
  GameObject::Create("Light")->AddComponent<Light>()->transform().SetEulerAngles({50, -30, 0});
  GameObject::Create("RenderSettings")->AddComponent<RenderSettings>();
  const int columns = 25;
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("Cube");
    go->transform().SetPosition({float(i % columns - columns / 2) * 1.1f, 0, float(i / columns) * 1.1f - 8});
    go->AddComponent<MeshFilter>();
    go->AddComponent<MeshRenderer>()->SetColor(i % 2 ? Color{0.9f, 0.8f, 0.6f} : Color{0.7f, 0.55f, 0.4f});
  }
}

void BM_Draw500LitCubes(benchmark::State& state) {
  if (!SharedWindow()) {
    state.SkipWithError("no display");
    return;
  }
  World world;
  BuildCubes(int(state.range(0)));
  world.Tick(1.f / 60.f);
  Renderer renderer;
  RenderTarget target(WIDTH, HEIGHT);
  target.Bind();
  renderer.Render(WIDTH, HEIGHT);  // uploads out of the way
  glFinish();
  for (auto _ : state) {
    renderer.Render(WIDTH, HEIGHT);
    glFinish();  // count the rasterising, not just the submission
  }
  RenderTarget::Unbind();
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["instances"] = renderer.stats().instances;
}
BENCHMARK(BM_Draw500LitCubes)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU side alone: gathering and batching the renderers.
void BM_CollectDrawList(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  World world;
  BuildCubes(int(state.range(0)));
  world.Tick(1.f / 60.f);
  DrawList list;
  for (auto _ : state) {
    list.Collect(MeshRenderer::allEnabled());
    benchmark::DoNotOptimize(list.instances().data());
  }
  state.counters["batches"] = double(list.batches().size());
}
BENCHMARK(BM_CollectDrawList)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
