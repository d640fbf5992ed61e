/*
 * Lets economy tests write their chests and resources in code and run the real chest manager on
 * them at a known time. Free helpers make chest parts and prices, and EconomyWorld adds finished
 * entries to the static data, wires the managers together and supplies the clock they read. The
 * random seed is the same for each new world, so draws repeat from run to run. The clock is shared
 * by the whole process, so it is given back when the world ends.
 */
#pragma once
// A registry in a fresh world with the two data containers and the chest manager, plus verbs
// that build designer bundles in code. The wall clock is fixed (and movable) while it lives.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/data/dynamic/DynamicDataContainer.h"
#include "core/data/static/StaticDataContainer.h"
#include "core/managers/ChestsManager.h"
#include "core/managers/GameManager.h"
#include "core/utils/TimeUtils.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace testsupport {

inline core::ChestPartItem Part(core::ChestPartItemType type, std::string ident, int minAmount, int maxAmount,
                                std::string formula = "0") {
  core::ChestPartItem part;
  part.Type = type;
  part.Ident = std::move(ident);
  part.MinAmount = minAmount;
  part.MaxAmount = maxAmount;
  part.WeightFormula = std::move(formula);
  return part;
}

// A resource part; `formula` "0" makes it constant.
inline core::ChestPartItem Res(std::string ident, int amount, std::string formula = "0") {
  return Part(core::ChestPartItemType::Resource, std::move(ident), amount, amount, std::move(formula));
}

// A part that yields other chests, so a test can put one chest inside another. The lowest and
// highest amounts are equal, as in Res.
inline core::ChestPartItem Nested(std::string chest, int amount, std::string formula = "0") {
  return Part(core::ChestPartItemType::Chest, std::move(chest), amount, amount, std::move(formula));
}

// The ident is "coins" in lower case. The "Coins" in AddResource is the default type and not an
// ident.
inline core::UserItemData Coins(int amount) { return {core::ChestPartItemType::Resource, "coins", amount}; }

// A suite can pass its own containers, as long as they offer the members used below, such as
// ResourcesStatic, ChestsStatic, Chests and SetStaticData.
template <class StaticData = core::StaticDataContainer, class DynamicData = core::DynamicDataContainer>
class EconomyWorld {
 public:
  static constexpr std::uint32_t START_TIME = 1'700'000'000;

  // The order matters: seed and clock are set before a manager exists, the player's data needs the
  // static data it is handed, and the chest manager joins once both containers are registered.
  EconomyWorld() {
    engine::Random::InitState(1234);
    SetNow(START_TIME);
    registry = engine::GameObject::Create("GameManager")->AddComponent<core::GameManager>();
    data = registry->AddManager(std::make_unique<StaticData>());
    player = registry->AddManager(std::make_unique<DynamicData>());
    player->SetStaticData(data);
    chests = registry->AddManager<core::ChestsManager>();
  }
  // The installed clock reads a member of this object, so it must be removed before the object is
  // gone.
  ~EconomyWorld() { core::TimeUtils::ResetClock(); }
  // A copy's destructor would reset the clock while the first world still relied on it.
  EconomyWorld(const EconomyWorld&) = delete;
  EconomyWorld& operator=(const EconomyWorld&) = delete;

  // The clock captures this and not the value, so it reads `now` at each call. Later changes to
  // `now` need no new clock.
  void SetNow(std::uint32_t epoch) {
    now = epoch;
    core::TimeUtils::SetClock(
        [this] { return std::chrono::system_clock::time_point(std::chrono::seconds(now)); });
  }
  // Moves forward from the current time: 60 turns 1'700'000'000 into 1'700'000'060. Going back
  // takes SetNow.
  void AdvanceSeconds(std::uint32_t seconds) { now += seconds; }

  // The returned pointer shares the entry with the container, so a test can still change it after
  // adding. Duplicate idents are not checked.
  std::shared_ptr<core::ResourceStaticData> AddResource(const std::string& ident, const std::string& type = "Coins") {
    auto resource = std::make_shared<core::ResourceStaticData>(ident, type);
    data->ResourcesStatic.push_back(resource);
    return resource;
  }

  std::shared_ptr<core::ChestStaticData> AddChest(const std::string& ident, std::vector<core::UserItemData> price,
                                                  std::vector<core::ChestPartItem> items, float period = 0) {
    auto chest = std::make_shared<core::ChestStaticData>(ident, "Chests");
    chest->Price = std::move(price);
    chest->Items = std::move(items);
    chest->PeriodForCollect = period;
    data->ChestsStatic.push_back(chest);
    return chest;
  }

  core::ChestsDataContainer& Book() { return player->Chests; }

  // Declared first, so it exists before the constructor creates objects and outlives the other
  // members. The raw pointers below own nothing.
  engine::World world;
  std::uint32_t now = START_TIME;
  core::GameManager* registry = nullptr;
  StaticData* data = nullptr;
  DynamicData* player = nullptr;
  core::ChestsManager* chests = nullptr;
};

}  // namespace testsupport
