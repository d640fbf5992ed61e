/*
 * Checks the player's record on its own, without a store or managers: which changes its setters
 * announce, how selections resolve to static data, and how it turns into JSON and back. Tables of
 * lambdas run the same steps over several setters, and a counter subscribed to
 * UserDataChangedEvent shows when a change is announced. The JSON tests hold writing and loading
 * against one fixed text, then load an incomplete record over existing values. No record is
 * shared: every test, and every case in a table, starts from a new one.
 */
#include "game/data/GameUserData.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/data/static/StaticDataContainer.h"
#include "game/data/RateUsShowTimeConstants.h"

namespace {

using game::GameUserData;

// The test runs set twice on one record and reads the value back through holds, so both lambdas
// must refer to the same member.
struct SetterCase {
  const char* name;
  std::function<void(GameUserData&)> set;
  std::function<bool(const GameUserData&)> holds;
};

// Each setter raises the change event exactly when the value differs.
TEST(GameUserDataSetters, RaiseOnlyOnADifferentValue) {
  // Each value must differ from what a new record holds, or the first call would raise nothing and
  // the expected count of 1 would fail. Level 4 works because a new record is at level 0.
  const std::vector<SetterCase> cases = {
      {"level", [](GameUserData& u) { u.SetCurrentLevelIndex(4); }, [](auto& u) { return u.CurrentLevelIndex() == 4; }},
      {"attempts", [](GameUserData& u) { u.SetAttemptsCount(7); }, [](auto& u) { return u.AttemptsCount() == 7; }},
      {"win", [](GameUserData& u) { u.SetPreviousAttemptWin(true); }, [](auto& u) { return u.PreviousAttemptWin(); }},
      {"registration", [](GameUserData& u) { u.SetRegistrationTime(1'700'000'000u); },
       [](auto& u) { return u.RegistrationTime() == 1'700'000'000u; }},
      {"rate us", [](GameUserData& u) { u.SetRateUsShowTime(game::RateUsShowTimeConstants::WAIT_FOR_WIN_AND_UPDATE_TIME); },
       [](auto& u) { return u.RateUsShowTime() == -2; }},
      {"skin", [](GameUserData& u) { u.SetSkinResourceIdent("ninja"); }, [](auto& u) { return u.SkinResourceIdent() == "ninja"; }},
      {"text skin", [](GameUserData& u) { u.SetTextSkinResourceIdent("gold"); },
       [](auto& u) { return u.TextSkinResourceIdent() == "gold"; }},
      {"bomb", [](GameUserData& u) { u.SetBombSkinResourceIdent("melon"); },
       [](auto& u) { return u.BombSkinResourceIdent() == "melon"; }},
      {"pet", [](GameUserData& u) { u.SetPetSkinResourceIdent("cat"); }, [](auto& u) { return u.PetSkinResourceIdent() == "cat"; }},
      {"trail", [](GameUserData& u) { u.SetTrailSkinResourceIdent("fire"); },
       [](auto& u) { return u.TrailSkinResourceIdent() == "fire"; }},
  };
  for (const SetterCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameUserData user;
    int events = 0;
    user.UserDataChangedEvent.Subscribe([&] { ++events; });
    c.set(user);
    EXPECT_TRUE(c.holds(user));
    EXPECT_EQ(events, 1);
    // The value is now the stored one, so the count has to stay at 1.
    c.set(user);
    EXPECT_EQ(events, 1);
  }
}

TEST(GameUserDataSetters, CountersClampNegativesButCompareTheGivenValue) {
  GameUserData user;
  int events = 0;
  user.UserDataChangedEvent.Subscribe([&] { ++events; });

  user.SetCurrentLevelIndex(2);
  // -3 is compared with the stored 2 before it is clamped, which gives the second event, and 0 is
  // what gets stored.
  user.SetCurrentLevelIndex(-3);
  EXPECT_EQ(user.CurrentLevelIndex(), 0);
  EXPECT_EQ(events, 2);
  // -3 differs from the stored 0, so it still counts as a change.
  user.SetAttemptsCount(-1);
  EXPECT_EQ(user.AttemptsCount(), 0);
  EXPECT_EQ(events, 3);
  // Now the given value equals the stored 0, so no event follows.
  user.SetAttemptsCount(0);
  EXPECT_EQ(events, 3);

  // This setter must not clamp as the counters do: its negative values are constants with a
  // meaning, and -1 has to come back unchanged.
  user.SetRateUsShowTime(game::RateUsShowTimeConstants::DO_NOT_SHOW);
  EXPECT_EQ(user.RateUsShowTime(), -1);
}

// One more level or attempt at the largest int stays there: wrapping would clamp it to 0 and
// reset the player's progress.
TEST(GameUserDataSetters, CountersStopAtTheLargestInt) {
  const int MAX = std::numeric_limits<int>::max();
  struct Case {
    const char* name;
    std::function<void(game::GameUserData&)> step;
    std::function<int(const game::GameUserData&)> read;
  };
  const Case cases[] = {
      {"level", [](game::GameUserData& u) { u.AdvanceLevel(); }, [](const game::GameUserData& u) { return u.CurrentLevelIndex(); }},
      {"attempts", [](game::GameUserData& u) { u.AddAttempt(); }, [](const game::GameUserData& u) { return u.AttemptsCount(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::GameUserData user;
    c.step(user);
    EXPECT_EQ(c.read(user), 1);
    // Both counters are set so that one loop body serves either case. From MAX - 1 the first step
    // reaches MAX and the second must leave it there.
    user.SetCurrentLevelIndex(MAX - 1);
    user.SetAttemptsCount(MAX - 1);
    c.step(user);
    c.step(user);
    EXPECT_EQ(c.read(user), MAX);
  }
}

TEST(GameUserDataSelections, ResolveAgainstTheStaticData) {
  core::StaticDataContainer data;
  data.ResourcesStatic.push_back(std::make_shared<core::ResourceStaticData>("ninja", "Skin"));
  GameUserData user;
  EXPECT_EQ(user.SkinResourceStaticData(), nullptr);  // no static data yet
  user.SetStaticData(&data);
  EXPECT_EQ(user.SkinResourceStaticData(), nullptr);  // no selection
  user.SetSkinResourceIdent("ninja");
  user.SetBombSkinResourceIdent("missing");
  // This compares pointers, so the selection has to yield the very record held by the container,
  // not an equal copy. An ident without a record stays selected but resolves to null.
  EXPECT_EQ(user.SkinResourceStaticData(), data.ResourcesStatic[0]);
  EXPECT_EQ(user.BombSkinResourceStaticData(), nullptr);
}

// The comparison is by exact text, so member order and the compact spacing both count. Type 0 is a
// resource and 1 a chest, and the unselected pet is still written.
const char* const FULL_RECORD =
    R"({"_items":[{"Type":0,"Ident":"coins","Amount":120},{"Type":1,"Ident":"starter","Amount":1}],)"
    R"("_name":"Игрок","_currentLevelIndex":3,"_attemptsCount":9,"_previousAttemptWin":true,)"
    R"("_registrationTime":1700000000,"_rateUsShowTime":-2,"_skinResourceIdent":"ninja",)"
    R"("_textSkinResourceIdent":"gold","_bombSkinResourceIdent":"melon","_petSkinResourceIdent":"",)"
    R"("_trailSkinResourceIdent":"fire"})";

TEST(GameUserDataJson, StoredFormHasEveryMemberInOrderAndRoundTrips) {
  GameUserData user;
  user.AddItemAmount(core::ChestPartItemType::Resource, "coins", 120);
  user.AddItemAmount(core::ChestPartItemType::Chest, "starter", 1);
  user.SetName("Игрок");
  user.SetCurrentLevelIndex(3);
  user.SetAttemptsCount(9);
  user.SetPreviousAttemptWin(true);
  user.SetRegistrationTime(1'700'000'000u);
  user.SetRateUsShowTime(-2);
  user.SetSkinResourceIdent("ninja");
  user.SetTextSkinResourceIdent("gold");
  user.SetBombSkinResourceIdent("melon");
  user.SetTrailSkinResourceIdent("fire");
  EXPECT_EQ(user.ToJson().dump(), FULL_RECORD);

  GameUserData loaded;
  // FromJson returns a text of the problems it met, empty when there were none. The parsed object
  // sorts its keys, so the order in the next dump comes from ToJson alone.
  EXPECT_EQ(loaded.FromJson(nlohmann::json::parse(FULL_RECORD)), "");
  EXPECT_EQ(loaded.ToJson().dump(), FULL_RECORD);
  // Statistics are not part of the stored form.
  EXPECT_EQ(loaded.Statistics().LastLoginTime(), 0u);
}

TEST(GameUserDataJson, MissingMembersKeepValuesAndNullSelectionIsNone) {
  GameUserData user;
  // Pet, trail and level get values first, so that a member left out (pet and level, kept) can be
  // told from one given as null (trail, cleared).
  user.SetPetSkinResourceIdent("cat");
  user.SetTrailSkinResourceIdent("fire");
  user.SetCurrentLevelIndex(5);
  const std::string problems = user.FromJson(nlohmann::json::parse(
      R"({"_name":"Ann","_trailSkinResourceIdent":null,"_attemptsCount":-4,"_previousAttemptWin":1,"extra":[]})"));
  EXPECT_EQ(user.Name(), "Ann");
  EXPECT_EQ(user.PetSkinResourceIdent(), "cat");
  EXPECT_EQ(user.TrailSkinResourceIdent(), "");
  EXPECT_EQ(user.CurrentLevelIndex(), 5);
  EXPECT_EQ(user.AttemptsCount(), 0);
  EXPECT_FALSE(user.PreviousAttemptWin());
  // Bad members are reported by name under the "god." prefix while the good ones still load: -4 is
  // clamped to 0, and the number 1 is not taken as true.
  EXPECT_NE(problems.find("god._attemptsCount"), std::string::npos) << problems;
  EXPECT_NE(problems.find("god._previousAttemptWin"), std::string::npos) << problems;
}

}  // namespace
