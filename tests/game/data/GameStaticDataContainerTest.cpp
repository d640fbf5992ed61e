/*
 * Tests the game's designer data: record defaults, level choice, skin configuration lookup, shop
 * queries and loading from JSON. The first groups build records by hand and query them directly,
 * while the loading tests pass a small JSON asset through LoadFromJson and inspect both the
 * resulting records and the captured log lines. Records are shared pointers, and several lookups
 * go by identity and not by name. Replayed levels are drawn from the engine's shared random
 * generator, so the level tests also check the state in which a lookup leaves it.
 */
#include "game/data/GameStaticDataContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "support/LogCapture.h"

using core::ResourceStaticData;
using game::GameStaticDataContainer;
using game::LevelStaticData;
using nlohmann::json;

namespace {

// These values also matter for loading: a member missing from the asset leaves its field as
// constructed, so changing a default changes the outcome for each asset that omits the member.
TEST(GameStaticDataRecords, FreshRecordsHoldTheirDefaults) {
  game::GameParamsStaticData p;
  EXPECT_EQ(p.NameLengthLimit, 20);
  EXPECT_EQ(p.BotsCount, 9);
  EXPECT_EQ(p.BotSkinsCount, -1);
  EXPECT_FLOAT_EQ(p.ArrowRotateTime, 3.f);
  EXPECT_FLOAT_EQ(p.CountDownDelay, 1.f);
  EXPECT_FLOAT_EQ(p.CountDownTime, 1.f);
  EXPECT_FLOAT_EQ(p.BombCollisionCooldown, 2.f);
  EXPECT_FLOAT_EQ(p.BombDestoryRadius, 2.f);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(p.BombTime), 0x411FD70Au);  // 9.99 in single precision, not 10
  EXPECT_EQ(p.RatingSize, 10);
  EXPECT_TRUE(p.RatingRewards.empty());
  EXPECT_EQ(p.ExtraRatingRewardCount, 2);
  EXPECT_EQ(p.MinAttemptsCountToShowAds, 2);
  EXPECT_EQ(p.InterstialFirstSessionDelay, 40);
  EXPECT_EQ(p.InterstialInMatchAfterStartMatchDelay, 30);
  EXPECT_FLOAT_EQ(p.InterstitialInMatchAfterExplosionDelay, 2.f);
  EXPECT_EQ(p.MinAttemptsCountToShowRateUs, 2);
  EXPECT_EQ(p.RateUsDelay, 86400);
  EXPECT_TRUE(p.Boosters.empty());
  EXPECT_TRUE(p.AttemptsToStartShowBooster.empty());
  EXPECT_FLOAT_EQ(p.MatchBoostersStartShowDelay, 0.f);
  EXPECT_FLOAT_EQ(p.RewardedBoosterDuration, 0.f);

  game::SkinConfig config;
  EXPECT_FLOAT_EQ(config.SoundPitchJump, 1.f);
  EXPECT_FLOAT_EQ(config.SoundPitchFall, 1.f);
  EXPECT_EQ(config.SoundJumpIndexes, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(config.SoundFallIndexes, (std::vector<int>{1, 2, 3}));

  LevelStaticData level("L1", "Levels");
  // The path is put together from the type and the identifier: "Levels" and "L1" give
  // Prefabs/Levels/L1.
  EXPECT_EQ(level.Path(), "Prefabs/Levels/L1");
  EXPECT_TRUE(level.SkyboxMaterial.empty());
}

// Boosters and AttemptsToStartShowBooster are parallel lists. The record's position in the first
// selects the threshold in the second, and the record is found by address, so a twin with the same
// identifier gets NEVER.
TEST(GameStaticDataRecords, BoosterThresholdIsTheEntryAtTheBoostersPosition) {
  game::GameParamsStaticData p;
  auto shield = std::make_shared<game::BoosterStaticData>("Shield", "Boosters");
  auto speedup = std::make_shared<game::BoosterStaticData>("Speedup", "Boosters");
  auto stranger = std::make_shared<game::BoosterStaticData>("Speedup", "Boosters");  // same Ident, other record
  p.Boosters = {shield, speedup};
  p.AttemptsToStartShowBooster = {0, 2};
  EXPECT_EQ(p.GetAttemptsToStartShowBooster(shield.get()), 0);
  EXPECT_EQ(p.GetAttemptsToStartShowBooster(speedup.get()), 2);
  EXPECT_EQ(p.GetAttemptsToStartShowBooster(stranger.get()), game::GameParamsStaticData::NEVER);
  // Now shorter than Boosters: Speedup sits at position 1, past the single entry, and must give
  // NEVER instead of a read beyond the end.
  p.AttemptsToStartShowBooster = {0};
  EXPECT_EQ(p.GetAttemptsToStartShowBooster(speedup.get()), game::GameParamsStaticData::NEVER);
}

// ---- level choice

class LevelChoiceTest : public ::testing::Test {
 protected:
  // Levels are named L1 to Ln, so the digits of an identifier are the level's 1-based number, the
  // same numbering that the exclusion list uses. Old levels are cleared first, which lets one test
  // call this repeatedly.
  void MakeLevels(int count, std::vector<int> excluded) {
    data.Levels.clear();
    for (int i = 1; i <= count; ++i) data.Levels.push_back(std::make_shared<LevelStaticData>("L" + std::to_string(i), "Levels"));
    data.ExcludedLevelIndexesFromReuse = std::move(excluded);
  }
  // 1-based number of the level the index gives.
  int Number(int index) const {
    auto level = data.GetLevelByIndex(index);
    // Dropping the leading L leaves the number. A null level becomes 0, which no level made here
    // carries, so a missing level shows up as a failed comparison and not as a crash.
    return level ? std::stoi(level->Ident.substr(1)) : 0;
  }
  // The range is half open: from 20 with a count of 54 covers indices 20 to 73.
  std::vector<int> Numbers(int from, int count) const {
    std::vector<int> numbers;
    for (int i = from; i < from + count; ++i) numbers.push_back(Number(i));
    return numbers;
  }

  GameStaticDataContainer data;
};

struct CycleCase {
  int levels;
  std::vector<int> excluded;
};

// Indices within the list give the levels in list order. After that, indices are grouped into
// cycles as long as the pool of levels that are not excluded, and each cycle must be a permutation
// of that pool.
TEST_F(LevelChoiceTest, PastTheEndEachCycleReplaysEveryReusableLevelOnceInItsOwnOrder) {
  // The pools hold 20, 18, 4, 3 and 1 levels; the last is the smallest possible cycle, where the
  // same level comes back each time.
  const std::vector<CycleCase> cases = {{20, {}}, {20, {1, 2}}, {5, {3}}, {3, {}}, {1, {}}};
  for (const CycleCase& c : cases) {
    SCOPED_TRACE("levels " + std::to_string(c.levels) + ", excluded " + std::to_string(c.excluded.size()));
    MakeLevels(c.levels, c.excluded);
    std::vector<int> inOrder(c.levels);
    for (int i = 0; i < c.levels; ++i) inOrder[i] = i + 1;
    EXPECT_EQ(Numbers(0, c.levels), inOrder);

    std::vector<int> pool;
    // Walking the levels in ascending order leaves the pool sorted, which the comparison below
    // depends on.
    for (int n : inOrder)
      if (std::find(c.excluded.begin(), c.excluded.end(), n) == c.excluded.end()) pool.push_back(n);
    const int cycle = static_cast<int>(pool.size());
    std::set<std::vector<int>> orders;
    for (int k = 0; k < 4; ++k) {
      // With 20 levels and a pool of 18, k = 0 covers indices 20 to 37 and k = 1 covers 38 to 55.
      std::vector<int> played = Numbers(c.levels + k * cycle, cycle);
      std::vector<int> sorted = played;
      std::sort(sorted.begin(), sorted.end());
      // Equality after sorting proves both halves of the rule at once: no level is missing from
      // the cycle and none comes twice.
      EXPECT_EQ(sorted, pool) << "cycle " << k;
      orders.insert(played);
    }
    // Small pools are left out because four cycles could agree by chance: three levels have only 6
    // orders, while 18 or 20 have far too many for that.
    if (cycle >= 5) {
      EXPECT_GT(orders.size(), 1u) << "every cycle in the same order";
    }
  }
}

TEST_F(LevelChoiceTest, AnIndexGivesTheSameLevelOnEveryCallInAnyOrder) {
  MakeLevels(20, {1, 2});
  // Three full cycles of 18, indices 20 to 73. The choice may depend on the index alone, so a
  // caller can ask again or out of order without keeping any state.
  std::vector<int> forward = Numbers(20, 54);
  std::vector<int> backward;
  // Asks from the last index down; inserting at the front restores ascending order for the
  // comparison.
  for (int i = 73; i >= 20; --i) backward.insert(backward.begin(), Number(i));
  EXPECT_EQ(forward, backward);
}

TEST_F(LevelChoiceTest, AReplayedLevelReseedsTheSharedGeneratorWithItsCycle) {
  MakeLevels(20, {1, 2});
  // The three draws after the lookup serve as a fingerprint of the generator's state. They also
  // move the generator on, so equal results on a second call mean that the lookup seeded it anew.
  auto drawsAfter = [&](int index) {
    data.GetLevelByIndex(index);
    return std::vector<int>{engine::Random::Range(0, 1000), engine::Random::Range(0, 1000), engine::Random::Range(0, 1000)};
  };
  // Indices 20..37 are the first cycle of 18, 38.. the second.
  EXPECT_EQ(drawsAfter(20), drawsAfter(20));
  // Index 25 is the sixth of its cycle, so a repeat from the middle of a cycle is covered as well
  // as one from its start.
  EXPECT_EQ(drawsAfter(25), drawsAfter(25));
  EXPECT_NE(drawsAfter(20), drawsAfter(38));

  // The seed is the cycle number: the same state as seeding by hand, then the cycle's draws.
  data.GetLevelByIndex(38);
  // Index 38 is 18 past the end of the list, and 18 / 18 = 1, which makes the seed 1 and the
  // position within the cycle 0.
  std::uint32_t afterCall = engine::Random::NextUInt();
  engine::Random::InitState(1);
  // The bounds are part of the check: the lookup draws from the 18 reusable levels and not from
  // all 20. Changing how many draws an index takes breaks this comparison.
  engine::Random::Range(0, 18);  // the one draw of the cycle's first index
  EXPECT_EQ(engine::Random::NextUInt(), afterCall);

  // A level within the list leaves the generator alone.
  engine::Random::InitState(1234);
  // Taken before the lookup from the same seed; any draw or reseeding inside the lookup would make
  // the later value differ.
  std::uint32_t expected = engine::Random::NextUInt();
  engine::Random::InitState(1234);
  data.GetLevelByIndex(5);
  EXPECT_EQ(engine::Random::NextUInt(), expected);
}

TEST_F(LevelChoiceTest, BadCountersAndExclusionsGiveANeutralAnswer) {
  MakeLevels(3, {});
  // A negative index gives a null level even though levels exist.
  EXPECT_EQ(data.GetLevelByIndex(-1), nullptr);

  MakeLevels(0, {});
  EXPECT_EQ(data.GetLevelByIndex(0), nullptr);
  // With no levels there is nothing to replay either, so an index past the end is null too.
  EXPECT_EQ(data.GetLevelByIndex(7), nullptr);

  // Excluding every level would divide by a zero cycle: all levels are replayed instead.
  MakeLevels(2, {1, 2});
  // Has to exist before the lookups, since the message is logged while they run.
  testsupport::LogCapture log;
  std::vector<int> played = Numbers(2, 2);
  // The order inside a cycle is shuffled, so only the set of levels is compared. Indices 2 and 3
  // form one cycle of two.
  std::sort(played.begin(), played.end());
  EXPECT_EQ(played, (std::vector<int>{1, 2}));
  EXPECT_TRUE(log.Contains("ExcludedLevelIndexesFromReuse leaves no level to replay"));
}

// ---- skin configurations

TEST(SkinConfigLookup, FirstListingConfigurationIsRememberedAndTheFirstIsTheFallback) {
  GameStaticDataContainer data;
  auto a = std::make_shared<ResourceStaticData>("Skin_A", "Skin");
  auto b = std::make_shared<ResourceStaticData>("Skin_B", "Skin");
  auto c = std::make_shared<ResourceStaticData>("Skin_C", "Skin");
  auto first = std::make_shared<game::SkinConfig>("Default", "SkinConfigs");
  auto second = std::make_shared<game::SkinConfig>("Heavy", "SkinConfigs");
  auto third = std::make_shared<game::SkinConfig>("AlsoB", "SkinConfigs");
  first->Skins = {a};
  second->Skins = {b};
  third->Skins = {b, c};
  EXPECT_EQ(data.GetSkinConfig(b), nullptr);  // no configurations at all
  data.SkinConfigs = {first, second, third};

  // Skin_B is listed by the second and the third configuration; the earlier one in SkinConfigs
  // wins.
  EXPECT_EQ(data.GetSkinConfig(b), second);
  // Answered from the cache from now on, even once the designer list changes.
  second->Skins.clear();
  EXPECT_EQ(data.GetSkinConfig(b), second);

  auto unlisted = std::make_shared<ResourceStaticData>("Skin_Z", "Skin");
  // A skin that no configuration lists gets the first one, and so does a null skin on the next
  // line.
  EXPECT_EQ(data.GetSkinConfig(unlisted), first);
  EXPECT_EQ(data.GetSkinConfig(nullptr), first);
  // The fallback is not cached: a configuration listing the skin later is found.
  third->Skins.push_back(unlisted);
  EXPECT_EQ(data.GetSkinConfig(unlisted), third);
}

// ---- shop queries that need only the designer data

TEST(ShopDataQueries, CategoriesPricesAndRewardedItems) {
  game::ShopData shop;
  auto a = std::make_shared<ResourceStaticData>("A", "Skin");
  auto b = std::make_shared<ResourceStaticData>("B", "Skin");
  auto d = std::make_shared<ResourceStaticData>("D", "Skin");
  auto pet = std::make_shared<ResourceStaticData>("Pet", "PetSkin");
  shop.PlayerSkins = {a, b, d};
  shop.PlayerPetSkins = {pet, a};  // A in two categories: the first one counts
  shop.RewardedSkins = {d};
  shop.PlayerSkinUnlockRandomChest = std::make_shared<core::ChestStaticData>("Price_Skin", "Price");
  shop.PlayerSkinUnlockRandomChest->Price = {{core::ChestPartItemType::Resource, "coins", 100}};
  shop.BombSkinUnlockRandomChest = std::make_shared<core::ChestStaticData>("Price_Bomb", "Price");

  // With the flag set, rewarded skins are left out, so D is missing here and present in the next
  // call. The rest keep shop order.
  EXPECT_EQ(shop.GetSkins(game::SkinType::Skin, true), (core::ResourceList{a, b}));
  EXPECT_EQ(shop.GetSkins(game::SkinType::Skin, false), (core::ResourceList{a, b, d}));
  // A number that matches no category gives an empty result, which differs from a category whose
  // list is empty.
  EXPECT_FALSE(shop.GetSkins(static_cast<game::SkinType>(5), false));
  EXPECT_EQ(shop.GetType(a.get()), game::SkinType::Skin);
  EXPECT_EQ(shop.GetType(pet.get()), game::SkinType::PetSkin);
  // Same identifier and type as A but a different object: categories are searched by address.
  EXPECT_FALSE(shop.GetType(std::make_shared<ResourceStaticData>("A", "Skin").get()));
  EXPECT_TRUE(shop.IsRewarded(d.get()));
  EXPECT_FALSE(shop.IsRewarded(a.get()));
  // The amount of the single price item in the category's unlock bundle.
  EXPECT_EQ(shop.GetPrice(game::SkinType::Skin), 100);
  EXPECT_EQ(shop.GetPrice(game::SkinType::Bomb), -1);  // a bundle without a price
  // No bundle was assigned for trails at all; the answer is the same -1 as for a bundle without a
  // price, so callers need one check for both.
  EXPECT_EQ(shop.GetPrice(game::SkinType::TrailSkin), -1);
}

// ---- loading the game's part

class GameStaticDataLoadTest : public ::testing::Test {
 protected:
  // Builds a new container for each load, so nothing from an earlier case remains, and returns
  // what was logged while loading. The container stays in the fixture for the test to inspect.
  std::vector<std::string> Load(const json& asset) {
    data = std::make_unique<GameStaticDataContainer>();
    testsupport::LogCapture log;
    data->LoadFromJson(asset);
    return log.lines;
  }
  // The smallest set of resources and chests that the references in these tests can point at.
  // Tests add or replace members on top of it.
  static json Base() {
    return {{"ResourcesStatic", {{{"Ident", "coins"}, {"Type", "Currency"}}, {{"Ident", "Skin_A"}, {"Type", "Skin"}},
                                 {{"Ident", "Skin_B"}, {"Type", "Skin"}}}},
            {"ChestsStatic", {{{"Ident", "Place_1"}}, {{"Ident", "Place_2"}}, {{"Ident", "Price_Skin"}}}}};
  }
  std::unique_ptr<GameStaticDataContainer> data;
};

TEST_F(GameStaticDataLoadTest, MembersAreTheFieldNamesAndReferencesResolve) {
  json asset = Base();
  asset["GameParams"] = {{"BotsCount", 1},
                         {"BombTime", 5.5},
                         {"RatingRewards", {"Place_1", "Place_2"}},
                         {"Boosters", {{{"Ident", "Shield"}, {"Type", "Boosters"}, {"Invisible", true}},
                                       {{"Ident", "Speedup"}, {"Type", "Boosters"}, {"SpeedDelta", 3}}}},
                         {"AttemptsToStartShowBooster", {0, 2}}};
  asset["ShopData"] = {{"PlayerSkins", {"Skin_A", "Skin_B"}}, {"PlayerSkinUnlockRandomChest", "Price_Skin"},
                       {"RewardedSkins", {"Skin_B"}}};
  asset["Levels"] = {{{"Ident", "L1"}, {"Type", "Levels"}, {"SkyboxMaterial", "Materials/Skies/Noon"}},
                     {{"Ident", "L2"}, {"Type", "Levels"}}};
  asset["ExcludedLevelIndexesFromReuse"] = {1};
  asset["SkinConfigs"] = {{{"Ident", "Default"}, {"Skins", {"Skin_A"}}, {"SoundJumpIndexes", {2}}}};
  std::vector<std::string> lines = Load(asset);
  EXPECT_TRUE(lines.empty()) << lines.front();

  EXPECT_EQ(data->GameParams.BotsCount, 1);
  EXPECT_FLOAT_EQ(data->GameParams.BombTime, 5.5f);
  // GameParams is present but lacks this member, so defaults apply per member and not only when
  // the whole block is absent.
  EXPECT_EQ(data->GameParams.NameLengthLimit, 20);  // missing: default
  ASSERT_EQ(data->GameParams.RatingRewards.size(), 2u);
  // Compares pointers: a reference resolves to the record that the lookup returns, not to a copy
  // with the same identifier.
  EXPECT_EQ(data->GameParams.RatingRewards[1], data->GetChestByIdent("Place_2"));
  ASSERT_EQ(data->GameParams.Boosters.size(), 2u);
  EXPECT_TRUE(data->GameParams.Boosters[0]->Invisible);
  // The asset holds the integer 3; a float field takes whole numbers as well.
  EXPECT_FLOAT_EQ(data->GameParams.Boosters[1]->SpeedDelta, 3.f);
  EXPECT_EQ(data->ShopData.PlayerSkins[0], data->GetResourceByIdent("Skin_A"));
  EXPECT_EQ(data->ShopData.GetPrice(game::SkinType::Skin), -1);  // the bundle has no price item
  EXPECT_TRUE(data->ShopData.IsRewarded(data->GetResourceByIdent("Skin_B").get()));
  EXPECT_EQ(data->Levels[0]->SkyboxMaterial, "Materials/Skies/Noon");
  EXPECT_EQ(data->ExcludedLevelIndexesFromReuse, std::vector<int>{1});
  // A list in the asset replaces the default instead of extending it: {1, 2, 3} becomes {2}. The
  // fall list was not given and keeps its default.
  EXPECT_EQ(data->GetSkinConfig(data->GetResourceByIdent("Skin_A"))->SoundJumpIndexes, std::vector<int>{2});
  EXPECT_EQ(data->SkinConfigs[0]->SoundFallIndexes, (std::vector<int>{1, 2, 3}));
}

TEST_F(GameStaticDataLoadTest, EachBadGameMemberIsOneLine) {
  // One faulty member and the exact log line it must produce, including the path to the faulty
  // item.
  struct Case {
    const char* member;
    json value;
    const char* line;
  };
  // In nlohmann's brace notation, a list made only of pairs that start with a string becomes an
  // object. That is why {{"Ident", "L1"}} under Levels is reported as not being an array, while
  // the cases with one more pair of braces are arrays of objects.
  const std::vector<Case> cases = {
      {"GameParams", {{"BombTime", "soon"}}, "StaticData: GameParams.BombTime: expected a number"},
      {"GameParams", {{"BotsCount", 9.5}}, "StaticData: GameParams.BotsCount: expected a whole number"},
      {"GameParams", {{"RatingRewards", {"Place_9"}}}, "StaticData: GameParams.RatingRewards[0]: unknown identifier \"Place_9\""},
      {"GameParams", {{"AttemptsToStartShowBooster", {1}}},
       "StaticData: GameParams.AttemptsToStartShowBooster: 1 entries for 0 boosters"},
      {"GameParams", {{"RatingRewards", {"Place_1", "Place_2"}}},
       "StaticData: GameParams.RatingRewards: 2 bundles for 10 places"},
      {"ShopData", {{"PlayerSkins", {"Skin_A", 3}}}, "StaticData: ShopData.PlayerSkins[1]: expected an identifier"},
      {"ShopData", {{"FreeMoneyChest", "Gift"}}, "StaticData: ShopData.FreeMoneyChest: unknown identifier \"Gift\""},
      {"Levels", {{"Ident", "L1"}}, "StaticData: Levels: expected an array"},
      {"Levels", {{{"Ident", "L1"}, {"SkyboxMaterial", 4}}}, "StaticData: Levels[0](L1).SkyboxMaterial: expected a string"},
      {"ExcludedLevelIndexesFromReuse", {"1"}, "StaticData: ExcludedLevelIndexesFromReuse: item 0: expected a whole number"},
      {"ExcludedLevelIndexesFromReuse", {3}, "StaticData: ExcludedLevelIndexesFromReuse: 3 is not a level number"},
      {"SkinConfigs", {{{"Ident", "Default"}, {"SoundPitchJump", true}}},
       "StaticData: SkinConfigs[0](Default).SoundPitchJump: expected a number"},
      {"SkinConfigs", {{{"Ident", "Default"}}, {{"Ident", "Default"}}}, "StaticData: SkinConfigs[1]: Ident \"Default\" is used twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    json asset = Base();
    // Two valid levels make 3 an impossible level number for the exclusion case, while the other
    // cases load them without complaint.
    asset["Levels"] = {{{"Ident", "L1"}}, {{"Ident", "L2"}}};
    // Assigned last so that the case's value wins, also when the member is Levels itself.
    asset[c.member] = c.value;
    std::vector<std::string> lines = Load(asset);
    // Exactly one line means that a bad member causes no follow-up messages. The message guards
    // against an empty list, because this assertion can also fail with no lines at all.
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0]);
    EXPECT_EQ(lines[0], c.line);
  }
}

}  // namespace
