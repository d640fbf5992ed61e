// The path queries the bots make in one physics step, through the helpers the bots call: on a
// plain 20x20 cell level and on the shared reference arena (peer-arena.json, HF_PEER_ARENA).
// - worst step: all nine bots start a wander leg at once (random point + path each);
// - busy step: the carrier re-plans toward its moving target and one bot starts a wander leg.
// Bots stand on random points of the mesh; targets move by one step of a running character.
// Then the whole brain work of one step, as it happens in play: nine bots (one carrying the bomb
// and chasing) ticked after each simulated step, and the carrier's target search alone, also
// when nobody in the level may receive the bomb.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "PeerArena.h"
#include "core/constants/Layers.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "game/level/Character.h"
#include "game/level/bots/BotController.h"
#include "game/level/bots/BotHelper.h"
#include "game/level/bots/RaceBotHelper.h"

using engine::NavGeometry;
using engine::NavPath;
using engine::Vector3;
using game::RaceBotHelper;

namespace {

constexpr int BOTS = 9;
constexpr int POSITION_SETS = 64;

NavGeometry PlainLevel() {
  NavGeometry g;
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 20; ++j) g.AddBox({float(i) - 10, -1, float(j) - 10}, {float(i) - 9, 0, float(j) - 9});
  return g;
}

// The level as the game has it: cell colliders under a navigation surface.
struct Level {
  engine::World world;
  // Sets of bot positions on the mesh, one set per simulated step.
  std::vector<std::vector<Vector3>> positions;

  void Build(const NavGeometry& geometry) {
    world.SetDrawEnabled(false);
    engine::GameObject* level = engine::GameObject::Create("LevelContainer");
    for (const auto& box : geometry.boxes()) {
      engine::GameObject* cell = engine::GameObject::Create("Cell", &level->transform());
      cell->SetLayer(core::Layers::CELL);
      cell->transform().SetPosition((box.Bounds.Min + box.Bounds.Max) * 0.5f);
      cell->AddComponent<engine::BoxCollider>()->SetSize(box.Bounds.Max - box.Bounds.Min);
    }
    level->AddComponent<engine::NavMeshSurface>()->BuildNavMesh();
  }
};

// Arg 0: the plain level, 1: the reference arena.
bool Prepare(benchmark::State& state, Level& level) {
  engine::Log::SetStderrEnabled(false);
  NavGeometry geometry;
  if (state.range(0) == 0) {
    geometry = PlainLevel();
  } else {
    if (!hf_bench::LoadPeerArena().ok) {
      state.SkipWithError("reference arena not found (set HF_PEER_ARENA)");
      return false;
    }
    geometry = hf_bench::PeerArenaGeometry(hf_bench::LoadPeerArena(), false);
  }
  level.Build(geometry);
  engine::Random::InitState(2024);
  for (int s = 0; s < POSITION_SETS; ++s) {
    std::vector<Vector3> set;
    while (int(set.size()) < BOTS)
      if (auto p = RaceBotHelper::FindNearestPoint(RaceBotHelper::GetRandomLocation(), 0.5f)) set.push_back(*p);
    level.positions.push_back(std::move(set));
  }
  state.SetLabel(state.range(0) == 0 ? "plain 20x20" : "reference arena");
  return true;
}

void BM_BotPathQueriesWorstStep(benchmark::State& state) {
  Level level;
  if (!Prepare(state, level)) return;
  std::vector<NavPath> paths(BOTS);
  size_t step = 0, corners = 0;
  for (auto _ : state) {
    const auto& bots = level.positions[step++ % POSITION_SETS];
    for (int b = 0; b < BOTS; ++b) {
      const Vector3 target = RaceBotHelper::GetRandomLocation();
      benchmark::DoNotOptimize(RaceBotHelper::FindPath(bots[size_t(b)], target, paths[size_t(b)]));
      corners += paths[size_t(b)].Corners.size();
    }
  }
  state.counters["corners_per_path"] = double(corners) / double(state.iterations() * BOTS);
}
BENCHMARK(BM_BotPathQueriesWorstStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BotPathQueriesBusyStep(benchmark::State& state) {
  Level level;
  if (!Prepare(state, level)) return;
  NavPath pursuit, wander;
  size_t step = 0;
  const Vector3 run{5.f * 0.02f, 0, 0};  // the target ran one step since the last query
  for (auto _ : state) {
    const auto& bots = level.positions[step++ % POSITION_SETS];
    benchmark::DoNotOptimize(RaceBotHelper::FindPath(bots[0], bots[1] + run, pursuit));
    benchmark::DoNotOptimize(RaceBotHelper::FindPath(bots[2], RaceBotHelper::GetRandomLocation(), wander));
  }
}
BENCHMARK(BM_BotPathQueriesBusyStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

game::Character* SpawnCharacter(const Vector3& feet) {
  engine::GameObject* go = engine::GameObject::Create("Runner");
  go->SetLayer(core::Layers::CHARACTER);
  go->transform().SetPosition(feet);
  go->AddComponent<engine::Rigidbody>()->SetFreezeRotation(true);
  auto* capsule = go->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.f);
  capsule->SetCenter({0, 0.5f, 0});
  return go->AddComponent<game::Character>();
}

void BM_BotBrainsOfOneStep(benchmark::State& state) {
  Level level;
  if (!Prepare(state, level)) return;
  const auto& spots = level.positions[0];
  SpawnCharacter(spots[0]);  // the player
  std::vector<engine::Ref<game::BotController>> bots;
  for (int b = 1; b < BOTS; ++b)
    bots.emplace_back(SpawnCharacter(spots[size_t(b)])->gameObject()->AddComponent<game::BotController>());
  bots.emplace_back(SpawnCharacter(level.positions[1][0])->gameObject()->AddComponent<game::BotController>());
  bots.back()->GetComponent<game::Character>()->AttachObject(engine::GameObject::Create("Bomb"), false);
  // The world moves the characters; the brains are ticked here, one after another, and timed.
  for (auto& bot : bots) bot->SetEnabled(false);
  std::vector<double> times;
  for (auto _ : state) {
    level.world.Tick(0.02f);
    const auto start = std::chrono::steady_clock::now();
    for (auto& bot : bots)
      if (game::BotController* b = bot.Get()) b->FixedUpdate();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    times.push_back(seconds);
  }
  int alive = 0;
  for (auto& bot : bots) alive += bot ? 1 : 0;
  state.counters["bots_alive"] = alive;
  std::sort(times.begin(), times.end());
  state.counters["p99_us"] = times[times.size() * 99 / 100] * 1e6;
  state.counters["max_us"] = times.back() * 1e6;
}
BENCHMARK(BM_BotBrainsOfOneStep)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

// First arg 0: the level's bots may all receive the bomb; 1: none may (invisible). Second arg 1:
// the search knows every living character (as in a match), 0: it does not and must cast spheres
// up to MaxSeekRadius (100) to be sure nobody is there.
void BM_PursuitTargetSearch(benchmark::State& state) {
  Level level;
  engine::Log::SetStderrEnabled(false);
  level.Build(PlainLevel());
  engine::Random::InitState(99);
  std::vector<game::Character*> characters;
  for (int c = 0; c <= BOTS; ++c)
    characters.push_back(SpawnCharacter({float(c % 5) * 4.f - 8.5f, 0, float(c / 5) * 8.f - 4.5f}));
  if (state.range(0) == 1)
    for (size_t c = 1; c < characters.size(); ++c) characters[c]->SetInvisible(true);
  level.world.Tick(0.02f);
  engine::Transform* seeker = &characters[0]->transform();
  game::BotHelper::CharacterList everyone(characters.begin(), characters.end());
  const game::BotHelper::CharacterList* list = state.range(1) ? &everyone : nullptr;
  auto noCooldown = [](const game::Character&) { return false; };
  for (auto _ : state) benchmark::DoNotOptimize(game::BotHelper::FindEnemyForPursuit(seeker, 100.f, noCooldown, list));
  state.SetLabel(std::string(state.range(0) == 0 ? "somebody in reach" : "nobody may receive") +
                 (list ? ", everyone known" : ", spheres only"));
}
BENCHMARK(BM_PursuitTargetSearch)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
