// Animation cost per frame: the shipped character rig ×10 running its clips (states changing
// now and then, so cross-fades are part of it), the same with both arms of every rig held by
// two-bone IK (20 chains), the solvers alone, the rigs standing still as a baseline, and the
// headless frame, where the rig's culling leaves the bones alone. Frames are drawn (there is no
// renderer here, so drawing costs nothing) unless headless.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/Instantiate.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;
constexpr int kRigs = 10;

struct Scene {
  std::vector<Animator*> animators;
  std::vector<TwoBoneIK*> solvers;
};

// Both hands on an object held in front of the chest, as a carrier holds the bomb.
void Hold(Animator& a, Scene& scene) {
  Transform* held = &GameObject::Create("Bomb", a.GetBoneTransform(HumanBone::Spine))->transform();
  held->SetLocalPosition({0, 0.5f, 0.5f});
  const HumanBone arms[2][3] = {{HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand},
                                {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand}};
  for (int side = 0; side < 2; ++side) {
    Transform* target = &GameObject::Create(side ? "RightHandTarget" : "LeftHandTarget", held)->transform();
    target->SetLocalPosition({side ? 0.15f : -0.15f, 0, 0});
    auto* ik = a.gameObject()->AddComponent<TwoBoneIK>();
    ik->SetChain(a.GetBoneTransform(arms[side][0]), a.GetBoneTransform(arms[side][1]),
                 a.GetBoneTransform(arms[side][2]), &a.transform());
    ik->SetTarget(target);
    scene.solvers.push_back(ik);
  }
}

Scene Spawn(bool holding) {
  RegisterEngineComponents();
  Scene scene;
  for (int i = 0; i < kRigs; ++i) {
    GameObject* character = GameObject::Create("Character");
    character->transform().SetPosition({float(i) * 2, 0, 0});
    auto* a = Instantiate("Prefabs/Characters/Rig", &character->transform())->GetComponent<Animator>();
    a->SetBool(Animator::IS_WALKING, i % 3 != 0);
    a->SetBool(Animator::IS_DANCING, i == 9);
    if (holding) Hold(*a, scene);
    scene.animators.push_back(a);
  }
  return scene;
}

// Every rig changes state once a second, at its own moment.
void Vary(Scene& scene, long frame) {
  for (size_t i = 0; i < scene.animators.size(); ++i)
    if ((frame + long(i) * 6) % 60 == 0) {
      Animator* a = scene.animators[i];
      if (i % 2) a->SetTrigger(Animator::IS_JUMPING);
      else a->SetBool(Animator::IS_WALKING, !a->GetBool(Animator::IS_WALKING));
    }
}

void RunFrames(benchmark::State& state, World& world, Scene& scene) {
  long frame = 0;
  for (int i = 0; i < 3; ++i) world.Tick(kDt);
  for (auto _ : state) {
    Vary(scene, frame++);
    world.Tick(kDt);
  }
}

void BM_RigsStandingStill(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  World world;
  Scene scene = Spawn(true);
  for (Animator* a : scene.animators) a->SetEnabled(false);
  for (TwoBoneIK* ik : scene.solvers) ik->SetEnabled(false);
  RunFrames(state, world, scene);
}
BENCHMARK(BM_RigsStandingStill)->Unit(benchmark::kMicrosecond);

void BM_RigsAnimating(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  World world;
  Scene scene = Spawn(false);
  RunFrames(state, world, scene);
  state.counters["rigs"] = double(scene.animators.size());
}
BENCHMARK(BM_RigsAnimating)->Unit(benchmark::kMicrosecond);

// Argument 1: headless (the world does not draw).
void BM_RigsAnimatingWithIK(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  World world;
  world.SetDrawEnabled(state.range(0) == 0);
  Scene scene = Spawn(true);
  RunFrames(state, world, scene);
  state.counters["rigs"] = double(scene.animators.size());
  state.counters["chains"] = double(scene.solvers.size());
}
BENCHMARK(BM_RigsAnimatingWithIK)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The 20 solves alone, on the pose the clips left.
void BM_IKChainsSolve(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  World world;
  Scene scene = Spawn(true);
  for (int i = 0; i < 3; ++i) world.Tick(kDt);
  for (auto _ : state)
    for (TwoBoneIK* ik : scene.solvers) ik->Solve();
  state.counters["chains"] = double(scene.solvers.size());
}
BENCHMARK(BM_IKChainsSolve)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
