// Cost of the match's moving effects: 10 characters running with the shipped trails (ribbon and
// sparks) and 3 bomb explosions going off in turn, plus the carrier's arc ring, at the portrait
// phone size on llvmpipe under Xvfb. One frame = game update + drawing. Without a display the GL
// benchmark is skipped. HF_RENDERFX_SNAPSHOT=<file.png> saves the last frame for a look.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailEffect.h"
#include "engine/scene/Instantiate.h"
#include "game/GameComponents.h"

using namespace engine;

namespace {

// Fixed at compile time so that the render target, the draw calls and the snapshot agree on one
// size.
constexpr int WIDTH = 720, HEIGHT = 1280;
// Each Step advances by this fixed amount, whatever the frame really took, so the motion depends
// on the number of steps and not on the machine's speed.
constexpr float DT = 1.f / 60.f;
// Seconds between two restarts of the same blast. The three are staggered by a third of it, so one
// goes off every 0.4 s, or 24 steps.
constexpr float BLAST_EVERY = 1.2f;
// Indexed by runner number, so it needs an entry for each of the ten runners the constructor adds.
const char* const TRAILS[] = {"Trail_Flames", "Trail_Smoke",  "Trail_Sparks",    "Trail_Bubbles", "Trail_Hearts",
                              "Trail_Stars",  "Trail_Ice",    "Trail_Lightning", "Trail_Confetti", "Trail_Flames"};

// The window is made on the first call and kept until the program ends. A failed creation is kept
// too, so later calls return null again without a retry or a second message.
Window* SharedWindow() {
  static std::unique_ptr<Window> window = [] {
    Log::SetStderrEnabled(false);
    WindowSettings s;
    s.visible = false;
    auto w = Window::Create(s);
    Log::SetStderrEnabled(true);
    if (!w) std::fprintf(stderr, "RenderFxBench: no display or no OpenGL 3.3 context; GL benchmarks skipped\n");
    return w;
  }();
  return window.get();
}

GameObject* Part(const char* name, const char* primitive, Vector3 position, Color color, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(position);
  go->AddComponent<MeshFilter>()->primitive = primitive;
  go->AddComponent<MeshRenderer>()->SetColor(color);
  return go;
}

// Characters running round circles with their trails, blasts going off one after another.
class EffectsScene {
 public:
  // Without `effects`: the same runners and floor, no trails, blasts or arc, for the difference.
  explicit EffectsScene(bool effects) : _effects(effects) {
    game::RegisterGameComponents();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::MAIN_CAMERA_TAG);
    cam->transform().SetPosition({0, 13, -13});
    cam->transform().SetEulerAngles({45, 0, 0});
    cam->AddComponent<Camera>();
    GameObject::Create("Light")->AddComponent<Light>()->transform().SetEulerAngles({50, -30, 0});
    GameObject::Create("RenderSettings")->AddComponent<RenderSettings>();
    Part("Floor", "Plane", {0, 0, 0}, {0.45f, 0.75f, 0.4f})->transform().SetLocalScale({2, 1, 2});
    for (int i = 0; i < 10; ++i) AddRunner(i);
    // Leaves _blasts empty and _ring null, which is how Step knows to move the runners alone.
    if (!effects) return;
    for (int i = 0; i < 3; ++i) {
      GameObject* blast = Instantiate("Prefabs/Effects/BombExplosion");
      blast->transform().SetPosition({-4.f + 4.f * float(i), 0.5f, 3.f});
      _blasts.push_back(blast);
    }
    // A child of the first runner, so it moves along without any work in Step; the runners must
    // therefore exist by now.
    GameObject* ring = Part("Ring", "Ring", {0, 0.03f, 0}, {1, 0.2f, 0.15f}, &_runners[0]->transform());
    ring->GetComponent<MeshFilter>()->radius = 0.6f;
    ring->GetComponent<MeshFilter>()->innerRadius = 0.42f;
    _ring = &ring->GetComponent<MeshRenderer>()->material();
    _ring->shader = Material::Shader::Arc;
  }

  // Poses are set before the tick, so the components update against this frame's positions.
  void Step(World& world) {
    _time += DT;
    for (size_t i = 0; i < _runners.size(); ++i) {
      // Dividing by the radius gives every runner the same speed of 4 units a second: runner 3 has
      // radius 5 and turns 0.8 radians a second. Runners 0 and 5 share radius 2, but start 5
      // radians apart.
      const float radius = 2.f + float(i % 5), a = _time * 4.f / radius + float(i);
      _runners[i]->transform().SetPosition({radius * std::cos(a), 0, radius * std::sin(a) - 1});
    }
    for (size_t i = 0; i < _blasts.size(); ++i) {  // in turn, like a match's blasts
      // The phase wraps to near zero once per period. Blast 1 starts 0.4 s ahead, so it first
      // wraps at 0.8 s; blast 2 does at 0.4 s and blast 0 at 1.2 s.
      const float phase = std::fmod(_time + float(i) * BLAST_EVERY / 3, BLAST_EVERY);
      if (phase < DT) {
        // Switching off first makes the next call a real change of state; an already active blast
        // would not start over.
        _blasts[i]->SetActive(false);
        _blasts[i]->SetActive(true);
      }
    }
    // The arc shrinks from 360 degrees to nothing over 5 s, then jumps back to full: at 1.25 s it
    // is 270.
    if (_ring) _ring->SetFloat(Material::ARC, 360.f * (1.f - std::fmod(_time, 5.f) / 5.f));
    world.Tick(DT);
  }

  static size_t LiveParticles() {
    size_t n = 0;
    for (const ParticleSystem* s : ParticleSystem::allEnabled()) n += s->particles().size();
    return n;
  }

 private:
  void AddRunner(int i) {
    GameObject* runner = GameObject::Create("Runner");
    Part("Body", "Capsule", {0, 1, 0}, {0.25f, 0.5f, 0.95f}, &runner->transform());
    GameObject* top = GameObject::Create("TrailStart", &runner->transform());
    top->transform().SetLocalPosition({0, 1.2f, 0});
    GameObject* bottom = GameObject::Create("TrailEnd", &runner->transform());
    bottom->transform().SetLocalPosition({0, 0.2f, 0});
    _runners.push_back(runner);
    if (!_effects) return;
    GameObject* trail = Instantiate(std::string("Prefabs/Resources/") + TRAILS[i], &runner->transform());
    if (auto* effect = trail ? trail->GetComponentInChildren<TrailEffect>(true) : nullptr) {
      effect->Target = runner;
      effect->RampStart = top;
      effect->RampEnd = bottom;
      // Enabled last, once the target and both ramp ends are set.
      effect->SetEnabled(true);
    }
  }

  // Plain pointers to objects living in the World, so a scene must not be stepped after its World
  // is gone.
  std::vector<GameObject*> _runners, _blasts;
  Material* _ring = nullptr;
  float _time = 0;
  bool _effects;
};

void Warm(World& world, EffectsScene& scene) {
  // 90 steps are 1.5 s, longer than one blast period, so each blast has restarted once before
  // timing begins.
  for (int i = 0; i < 90; ++i) scene.Step(world);  // trails at full length, blasts under way
}

void BM_TenTrailsThreeExplosionsFrame(benchmark::State& state) {
  if (!SharedWindow()) {
    state.SkipWithError("no display");
    return;
  }
  Log::SetStderrEnabled(false);
  // Must come before the scene, whose constructor creates objects without naming a world.
  World world;
  EffectsScene scene(state.range(0) != 0);
  Renderer renderer;
  RenderTarget target(WIDTH, HEIGHT);
  target.Bind();
  Warm(world, scene);
  renderer.Render(WIDTH, HEIGHT);
  glFinish();
  size_t particles = 0;
  for (auto _ : state) {
    scene.Step(world);
    renderer.Render(WIDTH, HEIGHT);
    glFinish();  // count the rasterising, not just the submission
    particles += EffectsScene::LiveParticles();
  }
  // Read while the target is still bound, and after the loop so that saving is not timed.
  if (const char* path = std::getenv("HF_RENDERFX_SNAPSHOT"))
    if (!Renderer::ReadPixels(WIDTH, HEIGHT).SavePng(path)) std::fprintf(stderr, "RenderFxBench: cannot write %s\n", path);
  RenderTarget::Unbind();
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  // The sum over all timed frames, averaged, because the live count rises and falls with the
  // blasts.
  state.counters["particles"] = double(particles) / double(state.iterations());
  Log::SetStderrEnabled(true);
}
// Run 0 is the baseline to subtract from run 1. Real time is used because llvmpipe rasterises on
// worker threads, which the main thread's CPU time would miss.
BENCHMARK(BM_TenTrailsThreeExplosionsFrame)->ArgName("effects")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU side alone: moving the particles and rebuilding the ribbons.
void BM_TenTrailsThreeExplosionsUpdate(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  World world;
  EffectsScene scene(state.range(0) != 0);
  Warm(world, scene);
  for (auto _ : state) scene.Step(world);
  // The count after the last step only, not an average as in the drawing benchmark.
  state.counters["particles"] = double(EffectsScene::LiveParticles());
  Log::SetStderrEnabled(true);
}
BENCHMARK(BM_TenTrailsThreeExplosionsUpdate)->ArgName("effects")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
