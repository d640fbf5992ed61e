// Fixed step of 10 characters on the shared reference arena (peer-arena.json; HF_PEER_ARENA
// overrides its path): the Character component's own step (turn, walk, ground and edge probes,
// climb probes, automatic jumps and climbs onto the raised blocks) plus the physics step, 50 Hz.
// Each character steers like a bot toward a random point, a new one every 2 s. Reports mean and
// p99 of the whole fixed step over 5,000 steps after 100 warm-up steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "core/constants/Layers.h"
#include "PeerArenaBodies.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "game/level/Character.h"
#include "game/level/bots/RaceBotHelper.h"

using namespace engine;

namespace {

constexpr int WARM_UP = 100, MEASURED = 5000;
constexpr float DT = 0.02f;

using hf_bench::Arena;
using hf_bench::CellCentre;

struct Shared {
  std::mt19937 rng{12345};
  std::vector<std::pair<int, int>> freeCells;
  int grid = 20;
  long falls = 0;
  Vector3 RandomPoint() {
    std::uniform_real_distribution<float> d(-hf_bench::HalfSpan(grid), hf_bench::HalfSpan(grid));
    return {d(rng), 0, d(rng)};
  }
  Vector3 RandomFreeCell() {
    auto [i, j] = freeCells[std::uniform_int_distribution<size_t>(0, freeCells.size() - 1)(rng)];
    const Vector3 c = CellCentre(grid, i, j);
    return {c.x, 0, c.z};
  }
};

// Steers its character like a wandering bot; puts it back on the arena when it fell through a
// hole, before the dead line would end the run.
class Wanderer : public Component {
 public:
  Shared* shared = nullptr;
  game::Character* character = nullptr;
  float retarget = 2;

  void FixedUpdate() override {
    Rigidbody* rb = character->rigidbody();
    if (rb->position().y < -3) {
      ++shared->falls;
      rb->SetPosition(shared->RandomFreeCell());
      rb->SetVelocity(Vector3(0.f));
      return;
    }
    if (--_stepsLeft <= 0) {
      _target = shared->RandomPoint();
      _stepsLeft = int(retarget / DT + 0.5f);
    }
    game::RaceBotHelper::UpdateMoveDirection(*character, _target);
  }

 private:
  Vector3 _target{0.f};
  int _stepsLeft = 0;
};

void BuildArena(const Arena& a, Shared& shared) {
  shared.grid = a.grid;
  for (int i = 0; i < a.grid; ++i)
    for (int j = 0; j < a.grid; ++j) {
      if (a.holes.count({i, j})) continue;
      GameObject* cell = GameObject::Create("Cell");
      cell->SetLayer(core::Layers::CELL);
      cell->transform().SetPosition(CellCentre(a.grid, i, j));
      cell->AddComponent<BoxCollider>()->SetSize(a.cellSize);
      if (!a.blocks.count({i, j})) {
        shared.freeCells.push_back({i, j});
        continue;
      }
      GameObject* block = GameObject::Create("Block");
      block->SetLayer(core::Layers::CELL);
      const Vector3 c = CellCentre(a.grid, i, j);
      block->transform().SetPosition({c.x, a.blockSize.y / 2, c.z});
      block->AddComponent<BoxCollider>()->SetSize(a.blockSize);
    }
  for (int k = 0; k < a.characters; ++k) {
    GameObject* go = GameObject::Create("Character");
    go->SetLayer(core::Layers::CHARACTER);
    go->transform().SetPosition(shared.RandomFreeCell());
    go->AddComponent<Rigidbody>()->SetFreezeRotation(true);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetRadius(a.radius);
    capsule->SetHeight(a.height);
    capsule->SetCenter({0, a.height / 2, 0});
    auto* c = go->AddComponent<game::Character>();
    c->speed = a.speed;
    c->DeadLineY = -10;
    auto* w = go->AddComponent<Wanderer>();
    w->shared = &shared;
    w->character = c;
    w->retarget = a.retarget;
  }
}

double Percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

void BM_PeerArenaCharactersStep(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  const Arena arena = hf_bench::LoadArena("CharacterBench");
  World world;
  world.SetDrawEnabled(false);
  world.time().fixedDeltaTime = DT;
  Shared shared;
  BuildArena(arena, shared);
  for (int i = 0; i < WARM_UP; ++i) world.Tick(DT);
  shared.falls = 0;
  int climbs = 0;
  std::vector<double> samples;
  samples.reserve(MEASURED);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    world.Tick(DT);  // one fixed step per tick: every component's step, then physics
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    samples.push_back(us);
    state.SetIterationTime(us * 1e-6);
    for (const game::Character* c : game::Character::All()) climbs += c->IsClimbing();
  }
  double sum = 0;
  for (double s : samples) sum += s;
  state.counters["mean_us"] = sum / double(samples.size());
  state.counters["p99_us"] = Percentile(samples, 0.99);
  state.counters["falls"] = double(shared.falls);
  state.counters["climbing_steps"] = double(climbs);
  state.counters["characters"] = double(game::Character::All().size());
}

BENCHMARK(BM_PeerArenaCharactersStep)->Iterations(MEASURED)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
