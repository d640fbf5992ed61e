// Opening reward bundles: a place reward with a pity-style weighted bonus and a nested bundle.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/data/dynamic/DynamicDataContainer.h"
#include "core/data/dynamic/UserData.h"
#include "core/data/static/StaticDataContainer.h"
#include "core/managers/ChestsManager.h"
#include "core/managers/GameManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"

using namespace core;

namespace {

// Times two calls on one nested reward chest, AddChestToUser and ExpandChest. Each benchmark
// function builds its own Economy, which registers the managers and fills the static data before
// the timed loop starts. Its single UserData is passed to every iteration, so changes a call makes
// to it carry over to the next.
ChestPartItem Part(ChestPartItemType type, const char* ident, int minAmount, int maxAmount, const char* formula) {
  ChestPartItem part;
  part.Type = type;
  part.Ident = ident;
  part.MinAmount = minAmount;
  part.MaxAmount = maxAmount;
  part.WeightFormula = formula;
  return part;
}

struct Economy {
  Economy() {
    engine::Log::SetStderrEnabled(false);
    registry = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto* data = registry->AddManager(std::make_unique<StaticDataContainer>());
    registry->AddManager(std::make_unique<DynamicDataContainer>());
    chests = registry->AddManager<ChestsManager>();
    for (const char* ident : {"coins", "gems", "crystal"})
      data->ResourcesStatic.push_back(std::make_shared<ResourceStaticData>(ident, "Coins"));

    auto bonus = std::make_shared<ChestStaticData>("bonus", "Chests");
    // The crystal weight is 1 while GOODS is 0, level with gems, and 3 once GOODS is 1 or more,
    // because min caps the count.
    bonus->Items = {Part(ChestPartItemType::Resource, "gems", 1, 3, "1"),
                    Part(ChestPartItemType::Resource, "crystal", 1, 2, "min(GOODS,1)*2+1")};
    data->ChestsStatic.push_back(bonus);
    place = std::make_shared<ChestStaticData>("place_3", "Chests");
    // The two TRIES weights move in opposite directions: 10 and 0 at TRIES 0, 3 and 3 at 7, then 2
    // and 4 at 8, where the bundle's floor holds.
    place->Items = {Part(ChestPartItemType::Resource, "coins", 40, 60, "0"),
                    Part(ChestPartItemType::Chest, "bonus", 1, 1, "max(2,10-TRIES)"),
                    Part(ChestPartItemType::Resource, "gems", 1, 1, "max(0,TRIES-4)")};
    data->ChestsStatic.push_back(place);
  }

  // Declared first so that it exists before the constructor body creates the GameObject, and is
  // destroyed after the other members.
  engine::World world;
  GameManager* registry = nullptr;
  ChestsManager* chests = nullptr;
  std::shared_ptr<ChestStaticData> place;
  UserData user;
};

void BM_OpenPlaceReward(benchmark::State& state) {
  Economy economy;
  for (auto _ : state) benchmark::DoNotOptimize(economy.chests->AddChestToUser(economy.place.get(), economy.user));
  // One chest per iteration, so the item rate reads as chests per second.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpenPlaceReward);

void BM_ExpandPlaceReward(benchmark::State& state) {
  Economy economy;
  for (auto _ : state) benchmark::DoNotOptimize(economy.chests->ExpandChest(economy.place.get(), economy.user));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExpandPlaceReward);

}  // namespace

BENCHMARK_MAIN();
