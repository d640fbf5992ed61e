// Engine frame overhead: 2,000 live objects with 3 components each, headless.
#include <benchmark/benchmark.h>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

struct Mover : Component {
  Vector3 velocity{0.1f, 0, 0};
  void Update() override { transform().SetLocalPosition(transform().localPosition() + velocity * Time::deltaTime()); }
};
struct Stepper : Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};
struct Passive : Component {  // data only: must cost nothing per frame
  float value = 0;
};

void BM_EngineFrame(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  World world;
  world.SetDrawEnabled(false);
  const int objects = int(state.range(0));
  for (int i = 0; i < objects; ++i) {
    GameObject* go = GameObject::Create("Object");
    go->AddComponent<Mover>();
    go->AddComponent<Stepper>();
    go->AddComponent<Passive>();
  }
  for (int i = 0; i < 3; ++i) world.Tick(1.f / 60.f);  // Starts and phase sorting out of the way
  for (auto _ : state) world.Tick(1.f / 60.f);
  state.counters["objects"] = objects;
}
BENCHMARK(BM_EngineFrame)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_RoutinesAndDelayedCalls(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  World world;
  world.SetDrawEnabled(false);
  struct Host : Component {};
  for (int i = 0; i < 500; ++i) {
    auto* h = GameObject::Create("Host")->AddComponent<Host>();
    // The lambda captures nothing, and must not: the closure is a temporary that dies at the end
    // of this statement, while the coroutine it started goes on being resumed. A captured variable
    // would be read through the dead closure.
    h->StartRoutine([]() -> Routine {
      for (;;) co_await NextFrame{};
    }());
    // With ticks of 1/60 s a period of 0.5 s spans 30 ticks, so the callbacks fall due on about
    // one tick in thirty, while the routines wait for just the next frame.
    h->InvokeRepeating("tick", 0.5, 0.5, [] {});
  }
  // No warm-up ticks come before this loop, so the first timed ticks also carry whatever the new
  // hosts need to get started.
  for (auto _ : state) world.Tick(1.f / 60.f);
}
BENCHMARK(BM_RoutinesAndDelayedCalls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
