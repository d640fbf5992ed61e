// Tween cost per frame: 1,000 objects each moved by an endless tween, against the same objects
// standing still; and the cost of starting 1,000 tweens at once.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;

std::vector<Transform*> Spawn(int count) {
  std::vector<Transform*> out;
  for (int i = 0; i < count; ++i) {
    Transform& t = GameObject::Create("Mover")->transform();
    t.SetPosition({float(i), 0, 0});
    out.push_back(&t);
  }
  return out;
}

void Settle(World& world) {
  for (int i = 0; i < 3; ++i) world.Tick(kDt);
}

void BM_FrameWithoutTweens(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  World world;
  world.SetDrawEnabled(false);
  Spawn(int(state.range(0)));
  Settle(world);
  for (auto _ : state) world.Tick(kDt);
}
BENCHMARK(BM_FrameWithoutTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Second argument: the ease (0 = the default OutQuad, 1 = InOutSine, which pays for a cosine).
void BM_MoveTweensRunning(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  World world;
  world.SetDrawEnabled(false);
  const Ease ease = state.range(1) ? Ease::InOutSine : Ease::OutQuad;
  for (Transform* t : Spawn(int(state.range(0))))
    Tweens::Move(*t, t->position() + Vector3{0, 2, 0}, 1.f + float(t->position().x) * 0.001f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(ease);
  Settle(world);
  for (auto _ : state) world.Tick(kDt);
  state.counters["tweens"] = double(Tweens::PlayingCount());
}
BENCHMARK(BM_MoveTweensRunning)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

// World moves of children: each read and write goes through the parent, the dearer path.
void BM_WorldMoveTweensOfChildren(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  World world;
  world.SetDrawEnabled(false);
  Transform& parent = GameObject::Create("Parent")->transform();
  parent.SetPosition({0, 1, 0});
  for (int i = 0; i < state.range(0); ++i) {
    Transform& t = GameObject::Create("Child", &parent)->transform();
    Tweens::Move(t, {float(i), 3, 0}, 1.f).SetLoops(-1, LoopType::Yoyo);
  }
  Settle(world);
  for (auto _ : state) world.Tick(kDt);
}
BENCHMARK(BM_WorldMoveTweensOfChildren)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_StartAndKillTweens(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  World world;
  world.SetDrawEnabled(false);
  std::vector<Transform*> movers = Spawn(int(state.range(0)));
  Settle(world);
  for (auto _ : state) {
    for (Transform* t : movers) Tweens::Move(*t, {0, 1, 0}, 1.f);
    world.Tick(kDt);  // start-up of every tween
    Tweens::KillAll();
    world.Tick(kDt);  // dropping them
  }
}
BENCHMARK(BM_StartAndKillTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
