// Camera cost per frame: a brain over five views (two following a moving target, one blending)
// with shakes going off, against the same frame with no camera work at all.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;

struct Arena {
  GameObject* target = nullptr;
  VirtualCamera* views[5] = {};
  ImpulseSource* source = nullptr;
};

Arena Build() {
  Arena a;
  GameObject* main = GameObject::Create("Main Camera");
  main->SetTag(Camera::MAIN_CAMERA_TAG);
  main->AddComponent<Camera>();
  main->AddComponent<CameraBrain>()->DefaultBlend = {CameraBlendStyle::EaseInOut, 0.5f};
  a.target = GameObject::Create("Player");
  const char* names[5] = {"MainMenuVirtualCamera", "ShopVirtualCamera", "PreGameVirtualCamera", "GameVirtualCamera",
                          "ObserverVirtualCamera"};
  for (int i = 0; i < 5; ++i) {
    GameObject* go = GameObject::Create(names[i]);
    go->transform().SetPosition({float(i) * 3, 12, -10});
    go->AddComponent<ImpulseListener>();
    auto* v = go->AddComponent<VirtualCamera>();
    v->Priority = i == 3 ? 100 : 0;
    if (i >= 3) {
      v->Follow = a.target;
      v->LookAt = a.target;
      v->FollowOffset = {0, 15, -13};
      v->LookAtDamping = 0.3f;
    }
    a.views[i] = v;
  }
  a.source = GameObject::Create("ImpulseSource")->AddComponent<ImpulseSource>();
  return a;
}

void BM_FrameWithoutCameras(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  World world;
  world.SetDrawEnabled(false);
  GameObject* target = GameObject::Create("Player");
  long frame = 0;
  for (auto _ : state) {
    target->transform().SetPosition({std::sin(float(++frame) * 0.01f) * 5, 0, 0});
    world.Tick(kDt);
  }
}
BENCHMARK(BM_FrameWithoutCameras)->Unit(benchmark::kMicrosecond);

// The game view follows a running target; every second the view switches (a blend) and every
// half second an explosion shakes the camera, so a blend and about two shakes are always running.
void BM_FrameWithBrainFiveViewsAndShakes(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  World world;
  world.SetDrawEnabled(false);
  Arena a = Build();
  long frame = 0;
  for (auto _ : state) {
    ++frame;
    a.target->transform().SetPosition({std::sin(float(frame) * 0.01f) * 5, 0, std::cos(float(frame) * 0.013f) * 5});
    if (frame % 60 == 0) {
      const int live = int(frame / 60) % 2 ? 4 : 3;
      a.views[3]->Priority = live == 3 ? 100 : 0;
      a.views[4]->Priority = live == 4 ? 100 : 0;
    }
    if (frame % 30 == 0) a.source->GenerateImpulseAt(a.target->transform().position(), {0, -1, 0});
    world.Tick(kDt);
  }
}
BENCHMARK(BM_FrameWithBrainFiveViewsAndShakes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
