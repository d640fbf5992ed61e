/*
 * Opens chests against a small economy world and checks what the user gains and pays, what the
 * bookkeeping records and which events or log lines come out. AddChestToUser runs the full
 * opening, with price, grants, counters and events, while ExpandChest just works out the items,
 * though its weighted draws are still counted. Weight formulas read that bookkeeping, so earlier
 * openings and draws change later odds. The tests go from charges and draws through nested
 * bundles, maintenance, cooldown and malformed data to descriptions and first-start grants.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/data/dynamic/UserData.h"
#include "core/CoreComponents.h"
#include "core/managers/LocalizationManager.h"
#include "core/ui/UiManager.h"
#include "core/ui/WarningWindow.h"
#include "core/utils/SceneObjectUtils.h"
#include "engine/ui/Text.h"
#include "core/utils/ChestUtils.h"
#include "support/EconomyFixture.h"
#include "support/LogCapture.h"

namespace chesttest {

using core::ChestPartItemType;
using core::ChestStaticData;
using core::UserItemData;
using testsupport::Coins;
using testsupport::Nested;
using testsupport::Res;

// Gives each test a fresh user, three known resources and recorders for the two chest events. The
// registry, data, clock, bookkeeping and AddChest helper come from EconomyWorld. The handlers
// capture `this`, which holds because the fixture stays in place for the whole test.
class ChestsTest : public ::testing::Test, public testsupport::EconomyWorld<> {
 protected:
  ChestsTest() {
    AddResource("coins");
    AddResource("gems");
    AddResource("crystal");
    chests->onUpdated.Subscribe([this] { ++updates; });
    chests->OnMaintenance.Subscribe([this](const std::string& text) { maintenance.push_back(text); });
  }

  // An empty optional means the opening was refused. An optional holding an empty list means it
  // was handled but gave nothing, as with a bundle that has just a price or one in maintenance.
  std::optional<std::vector<UserItemData>> Open(const std::shared_ptr<ChestStaticData>& chest) {
    return chests->AddChestToUser(chest.get(), user);
  }
  // Ident of the one item an opening gave, "" for none or several.
  std::string OpenOne(const std::shared_ptr<ChestStaticData>& chest) {
    auto items = Open(chest);
    return items && items->size() == 1 ? (*items)[0].Ident : "";
  }

  core::UserData user;
  int updates = 0;
  std::vector<std::string> maintenance;
};

// --- Charges and grants --------------------------------------------------------------------------

TEST_F(ChestsTest, PriceOnlyBundleChargesAndCountsTheOpening) {
  auto charge = AddChest("charge", {Coins(100)}, {});
  user.SetResourceAmount("coins", 150);

  auto items = Open(charge);

  // A bundle with no parts is valid when it has a price: the result is present but empty, 150 -
  // 100 = 50 coins remain, and the opening counts as any other.
  ASSERT_TRUE(items.has_value());
  EXPECT_TRUE(items->empty());
  EXPECT_EQ(user.GetResourceAmount("coins"), 50);
  EXPECT_EQ(Book().GetChestTries(*charge), 1);
  EXPECT_EQ(Book().GetChestCounts(*charge), 1);
  EXPECT_EQ(Book().GetChestLastUpdateTime(*charge), START_TIME);
  EXPECT_TRUE(chests->GetChestWasOpen(charge.get()));
  EXPECT_EQ(updates, 1);
}

TEST_F(ChestsTest, UnaffordableBundleChangesNothing) {
  auto charge = AddChest("charge", {Coins(100)}, {Res("gems", 5)});
  user.SetResourceAmount("coins", 80);
  int saves = 0;
  // Subscribed after the coins are set, so both counters see just what the refused opening does.
  Book().ChestsDataChangedEvent.Subscribe([&] { ++saves; });
  int userChanges = 0;
  user.UserDataChangedEvent.Subscribe([&] { ++userChanges; });

  EXPECT_FALSE(chests->CanOpenChest(charge.get(), user));
  EXPECT_FALSE(Open(charge).has_value());

  EXPECT_EQ(user.GetResourceAmount("coins"), 80);
  EXPECT_EQ(user.GetResourceAmount("gems"), 0);
  EXPECT_TRUE(Book().Chests().empty());
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(userChanges, 0);
  // The shortfall, 100 - 80 = 20, and not the full price.
  const std::vector<UserItemData> need{Coins(20)};
  EXPECT_EQ(chests->NeedToOpenChest(charge.get(), user), need);
}

TEST_F(ChestsTest, ChargeToExactlyZeroRemovesTheItem) {
  auto charge = AddChest("charge", {Coins(100)}, {Res("gems", 2)});
  user.SetResourceAmount("coins", 100);

  ASSERT_TRUE(Open(charge).has_value());

  // The spent coins leave no entry of 0 behind, so the whole list is the granted gems.
  const std::vector<UserItemData> left{{ChestPartItemType::Resource, "gems", 2}};
  EXPECT_EQ(user.Items(), left);
}

TEST_F(ChestsTest, NoneBundleIsANeutralAnswer) {
  EXPECT_FALSE(chests->CanOpenChest(nullptr, user));
  EXPECT_FALSE(chests->AddChestToUser(nullptr, user).has_value());
  EXPECT_TRUE(chests->ExpandChest(nullptr, user).empty());
  EXPECT_EQ(chests->GetChestRemainTime(nullptr), 0);
  EXPECT_EQ(updates, 0);
}

TEST_F(ChestsTest, ConstantPartAmountsDrawFromMinInclusiveToMaxExclusive) {
  struct Case {
    int min, max, low, high;
  };
  // The maximum is excluded unless it equals the minimum: 10..20 gives 10 to 19, 1..2 can give
  // just 1, and 50..50 gives 50. With 400 draws over ten values, missing either end is practically
  // impossible.
  for (const Case c : {Case{50, 50, 50, 50}, Case{10, 20, 10, 19}, Case{1, 2, 1, 1}, Case{0, 0, 0, 0}}) {
    auto chest = AddChest("amounts" + std::to_string(c.min) + "_" + std::to_string(c.max), {},
                          {testsupport::Part(ChestPartItemType::Resource, "gems", c.min, c.max)});
    std::map<int, int> seen;
    for (int i = 0; i < 400; ++i) {
      auto items = chests->ExpandChest(chest.get(), user);
      ASSERT_EQ(items.size(), 1u);
      ++seen[items[0].Amount];
    }
    // std::map keeps its keys sorted, so the first and last keys are the smallest and largest
    // amounts drawn.
    EXPECT_EQ(seen.begin()->first, c.low) << c.min << ".." << c.max;
    EXPECT_EQ(seen.rbegin()->first, c.high) << c.min << ".." << c.max;
  }
}

// --- Weighted draw -------------------------------------------------------------------------------

TEST_F(ChestsTest, WeightsOneAndThreeGiveTheFirstAboutAQuarterOfTheTime) {
  // The chance of gems is 1 / (1 + 3) = 0.25. Over 4000 openings the standard deviation is about
  // 0.007, so the tolerance of 0.03 leaves more than four of them.
  auto chest = AddChest("odds", {}, {Res("gems", 1, "1"), Res("crystal", 1, "3")});
  int gems = 0;
  const int openings = 4000;
  for (int i = 0; i < openings; ++i) gems += OpenOne(chest) == "gems";

  EXPECT_NEAR(gems / double(openings), 0.25, 0.03);
  EXPECT_EQ(Book().GetChestTries(*chest), openings);
  // One part is drawn per opening, so the two part counts must add up to the number of openings.
  EXPECT_EQ(Book().GetChestPartCounts(*chest, chest->Items[0]), gems);
  EXPECT_EQ(Book().GetChestPartCounts(*chest, chest->Items[1]), openings - gems);
}

TEST_F(ChestsTest, DrawsRepeatExactlyAfterReseedingTheSharedGenerator) {
  auto chest = AddChest("seeded", {}, {Res("gems", 1, "1"), Res("crystal", 1, "2"),
                                        testsupport::Part(ChestPartItemType::Resource, "coins", 1, 100)});
  auto run = [&] {
    // The draws use a generator shared by the whole process, so each run has to reseed it first.
    // The part counts keep growing between the runs, but these weights are plain numbers and do
    // not depend on them.
    engine::Random::InitState(77);
    std::vector<std::pair<std::string, int>> draws;
    for (int i = 0; i < 50; ++i)
      for (const UserItemData& item : chests->ExpandChest(chest.get(), user)) draws.emplace_back(item.Ident, item.Amount);
    return draws;
  };
  EXPECT_EQ(run(), run());
}

TEST_F(ChestsTest, PityFormulaBecomesCertainOnTheSixthOpeningAndCompetesAfter) {
  // TRIES is the number of openings before this one. Openings one to five see 0 to 4, so the gems
  // weight is 0 and crystal wins. The sixth sees 5, the formula gives exactly 1, and gems are
  // certain although crystal also weighs 1. A plain "1" has no such effect: in the test with
  // weights 1 and 3 it wins about a quarter of the draws.
  auto chest = AddChest("pity", {}, {Res("gems", 1, "max(0,TRIES-4)"), Res("crystal", 1, "1")});
  std::vector<std::string> firstSix;
  for (int i = 0; i < 6; ++i) firstSix.push_back(OpenOne(chest));

  const std::vector<std::string> expected{"crystal", "crystal", "crystal", "crystal", "crystal", "gems"};
  EXPECT_EQ(firstSix, expected);
  // From the seventh opening on: weights 2, 3, ... against 1, so both come up.
  std::map<std::string, int> later;
  for (int i = 0; i < 200; ++i) ++later[OpenOne(chest)];
  EXPECT_GT(later["gems"], later["crystal"]);
  EXPECT_GT(later["crystal"], 0);
}

// Part A weighs by `formula`, part B by "1"; the bookkeeping is preset. A formula worth exactly 1
// is certain (A every time), one worth 0 or less loses to B.
TEST_F(ChestsTest, FormulaParametersComeFromTheBookkeeping) {
  struct Case {
    const char* formula;
    int tries;
    int goods;
    const char* winner;
  };
  // Rows won by gems are built to reach exactly 1: 5 - 4 = 1, min(3,1) = 1, 5*1 - 4 = 1, 4 - 3 =
  // 1, and 0 + 1 = 1 for the unknown name. Rows won by crystal evaluate to 0. Names are case
  // sensitive, so `tries` reads 0 even when TRIES is 1.
  const Case cases[] = {
      {"max(0,TRIES-4)", 4, 0, "crystal"}, {"max(0,TRIES-4)", 5, 0, "gems"},
      {"min(GOODS,1)", 0, 0, "crystal"},   {"min(GOODS,1)", 0, 3, "gems"},
      {"5*min(GOODS,1)-4", 0, 1, "gems"},  {"TRIES", 1, 0, "gems"},
      {"tries", 1, 0, "crystal"},          // a different parameter from TRIES, never set
      {"GOODS-TRIES", 3, 4, "gems"},       {"OTHER+1", 9, 9, "gems"},  // unknown names read 0
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new ident per case gives each chest its own bookkeeping, starting from zero.
    auto chest = AddChest("params" + std::to_string(n++), {}, {Res("gems", 1, c.formula), Res("crystal", 1, "1")});
    // IncreaseChest feeds TRIES, the openings of the chest, and IncreaseChestPartCount feeds
    // GOODS, the draws of the part that owns the formula.
    for (int i = 0; i < c.tries; ++i) Book().IncreaseChest(*chest);
    for (int i = 0; i < c.goods; ++i) Book().IncreaseChestPartCount(*chest, chest->Items[0]);
    for (int i = 0; i < 20; ++i) {
      // ExpandChest does not count an opening, so TRIES keeps its preset value through all 20
      // rounds.
      auto items = chests->ExpandChest(chest.get(), user);
      ASSERT_EQ(items.size(), 1u);
      if (items[0].Ident != c.winner) {
        ADD_FAILURE() << c.formula << " with TRIES " << c.tries << " GOODS " << c.goods << " gave " << items[0].Ident;
        break;
      }
      // Expanding counts draws; keep GOODS where the case put it.
      if (items[0].Ident == "gems") --Book().GetChestPartData(*chest, chest->Items[0], true)->Count;
    }
  }
}

TEST_F(ChestsTest, NegativeWeightsAddNothingAndAZeroTotalDrawsTheFirstEligiblePart) {
  // An ineligible part (an empty bundle) first, so "first" means first eligible.
  AddChest("empty", {}, {});
  // TRIES is 0 and -5 adds nothing, so the total is 0. The draw then falls back to the first
  // eligible part, which is gems despite its negative weight.
  auto zeroTotal = AddChest("zero", {}, {Nested("empty", 1, "1"), Res("gems", 1, "-5"), Res("crystal", 1, "TRIES")});
  // The total is 2 and not -5 + 2 = -3, so crystal takes the whole range.
  auto negative = AddChest("negative", {}, {Res("gems", 1, "-5"), Res("crystal", 1, "2")});

  for (int i = 0; i < 20; ++i) EXPECT_EQ(chests->ExpandChest(zeroTotal.get(), user)[0].Ident, "gems");
  int crystals = 0;
  for (int i = 0; i < 200; ++i) crystals += chests->ExpandChest(negative.get(), user)[0].Ident == "crystal";
  EXPECT_EQ(crystals, 200);
}

TEST_F(ChestsTest, InfiniteOrNaNWeightCountsAsNegative) {
  // With TRIES at 0 these give 1/0, which is infinite, 0/0, which is NaN, and the square root of
  // -1, also NaN. Expanding leaves TRIES at 0, so they stay that way in all rounds.
  for (const char* formula : {"1/TRIES", "0/TRIES", "sqrt(0-1-TRIES)"}) {
    auto chest = AddChest(std::string("nonFinite") + formula, {}, {Res("gems", 1, formula), Res("crystal", 1, "2")});
    for (int i = 0; i < 20; ++i) {
      auto items = chests->ExpandChest(chest.get(), user);
      ASSERT_EQ(items.size(), 1u) << formula;
      EXPECT_EQ(items[0].Ident, "crystal") << formula;
    }
  }
}

TEST_F(ChestsTest, ADrawLogsTheBundleAndThePart) {
  // The coins have no weight formula, so they are granted without a draw and without a log line;
  // the single line comes from the weighted gems.
  auto chest = AddChest("reward", {}, {Res("coins", 10), Res("gems", 1, "1")});
  testsupport::LogCapture log;

  Open(chest);

  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "Выдано reward gems");
}

// --- Nested bundles ------------------------------------------------------------------------------

TEST_F(ChestsTest, NestedBundleExpandsOncePerUnitAfterTheOtherItems) {
  AddChest("inner", {Coins(1000)}, {Res("crystal", 3), Res("gems", 1, "1")});
  auto outer = AddChest("outer", {}, {Res("coins", 10), Nested("inner", 2), Res("gems", 5)});

  auto items = Open(outer);

  // The outer bundle's own items come first, then the inner bundle is expanded once for each of
  // its 2 units. Equal items are not merged in the returned list; the user's balance sums them,
  // giving 5 + 1 + 1 = 7 gems.
  const std::vector<UserItemData> expected{Coins(10),
                                           {ChestPartItemType::Resource, "gems", 5},
                                           {ChestPartItemType::Resource, "crystal", 3},
                                           {ChestPartItemType::Resource, "gems", 1},
                                           {ChestPartItemType::Resource, "crystal", 3},
                                           {ChestPartItemType::Resource, "gems", 1}};
  ASSERT_TRUE(items.has_value());
  EXPECT_EQ(*items, expected);
  // The inner price is never asked for; its openings are not counted, its draws are.
  EXPECT_EQ(user.GetResourceAmount("coins"), 10);
  EXPECT_EQ(user.GetResourceAmount("gems"), 7);
  auto inner = data->GetChestByIdent("inner");
  EXPECT_EQ(Book().GetChestTries(*inner), 0);
  EXPECT_EQ(Book().GetChestLastUpdateTime(*inner), 0u);
  // One weighted draw for each of the two units.
  EXPECT_EQ(Book().GetChestPartCounts(*inner, inner->Items[1]), 2);
}

TEST_F(ChestsTest, DrawnNestedBundleIsExpandedWithItsOwnTriesAtZero) {
  // The inner formula must see 0 tries, giving exactly 1 and certain gems. If the outer count of 1
  // were used, the weight would be 2 against 1 and crystal could come up.
  AddChest("inner", {}, {Res("gems", 1, "TRIES+1"), Res("crystal", 1, "1")});
  auto outer = AddChest("outer", {}, {Nested("inner", 1, "1")});
  Book().IncreaseChest(*outer);  // the outer TRIES does not leak into the inner formula

  for (int i = 0; i < 5; ++i) EXPECT_EQ(OpenOne(outer), "gems");
  // The draw of the nested part is booked on the outer chest, once per opening.
  EXPECT_EQ(Book().GetChestPartCounts(*outer, outer->Items[0]), 5);
}

TEST_F(ChestsTest, PartEligibilityFollowsNestedBundlesToANonBundlePart) {
  AddChest("empty", {}, {});
  AddChest("leaf", {}, {Res("gems", 1, "3")});
  AddChest("wrapsLeaf", {}, {Nested("leaf", 1, "1")});
  AddChest("wrapsEmpty", {}, {Nested("empty", 1)});
  // The two bundles contain each other and hold nothing else, so the search for a real item has to
  // stop by itself.
  AddChest("loopA", {}, {Nested("loopB", 1, "1")});
  AddChest("loopB", {}, {Nested("loopA", 1)});

  struct Case {
    core::ChestPartItem part;
    bool eligible;
  };
  // A part is eligible when it is not a bundle, or when following its nested bundles reaches a
  // part that is not one. `wrapsLeaf` gets to gems through `leaf`; `wrapsEmpty` ends at a bundle
  // with no parts, and an unknown ident leads nowhere.
  const Case cases[] = {
      {Res("gems", 1), true},
      {testsupport::Part(ChestPartItemType::Social, "share", 1, 1), true},
      {Nested("leaf", 1), true},
      {Nested("wrapsLeaf", 1), true},
      {Nested("empty", 1), false},
      {Nested("wrapsEmpty", 1), false},
      {Nested("missing", 1), false},
      {Nested("loopA", 1), false},  // a loop reaches nothing, and the question ends
  };
  for (const Case& c : cases) EXPECT_EQ(chests->CanOpenChestPart(c.part, user), c.eligible) << c.part.Ident;
}

// --- Maintenance ---------------------------------------------------------------------------------

TEST_F(ChestsTest, MaintenanceOpensTheWarningWindowWithTheTranslatedText) {
  core::RegisterCoreComponents();
  auto* localization = registry->AddManager<core::LocalizationManager>();
  auto* ui = registry->AddManager<core::UiManager>();
  AddChest("empty", {}, {});
  // The sole part leads to an empty bundle, so there is nothing to give although the price is
  // affordable.
  auto broken = AddChest("broken", {Coins(30)}, {Nested("empty", 1, "1")});
  user.SetResourceAmount("coins", 50);

  Open(broken);

  auto* warning = ui->GetWindow<core::WarningWindow>();
  ASSERT_NE(warning, nullptr);
  const std::string text = localization->GetTranslation(core::ChestsManager::MAINTENANCE_KEY);
  // The text is checked on the window and again on the scene object that displays it, so a window
  // that stores the text without showing it fails.
  EXPECT_EQ(warning->DescriptionText(), text);
  auto* shown = core::SceneObjectUtils::FindDescendant(warning->gameObject(), "Description");
  EXPECT_EQ(shown->GetComponent<engine::ui::Text>()->text(), text);
}

TEST_F(ChestsTest, BundleWhosePartsAllFailIsInMaintenanceAndChargesNothing) {
  // The maintenance text is looked up through this manager, and the expected value below is read
  // from it too.
  registry->AddManager<core::LocalizationManager>();
  AddChest("empty", {}, {});
  auto broken = AddChest("broken", {Coins(30)}, {Nested("empty", 1, "1"), Nested("empty", 1, "2")});
  user.SetResourceAmount("coins", 50);

  auto items = Open(broken);

  ASSERT_TRUE(items.has_value());
  EXPECT_TRUE(items->empty());
  EXPECT_EQ(user.GetResourceAmount("coins"), 50);
  EXPECT_EQ(Book().GetChestCounts(*broken), 0);
  // The update event still fires once, although nothing was charged and no opening was counted.
  EXPECT_EQ(updates, 1);
  ASSERT_EQ(maintenance.size(), 1u);
  EXPECT_EQ(maintenance[0], registry->GetManager<core::LocalizationManager>()->GetTranslation(
                                core::ChestsManager::MAINTENANCE_KEY));
  // Guards against a missing translation, where comparing two untranslated keys would pass.
  EXPECT_NE(maintenance[0], core::ChestsManager::MAINTENANCE_KEY);
}

TEST_F(ChestsTest, NestedBundleThatYieldsNothingLeavesItsDrawCounted) {
  AddChest("leaf", {}, {Res("gems", 1)});
  // Eligible and drawn, but an amount of 0 expands the nested bundle no time at all.
  auto outer = AddChest("outer", {Coins(5)}, {Nested("leaf", 0, "1")});
  user.SetResourceAmount("coins", 5);

  auto items = Open(outer);

  ASSERT_TRUE(items.has_value());
  EXPECT_TRUE(items->empty());
  EXPECT_EQ(maintenance.size(), 1u);
  EXPECT_EQ(user.GetResourceAmount("coins"), 5);
  // The part count rises while the opening count stays at 0 and the price is kept, so the GOODS
  // and TRIES that formulas read can drift apart.
  EXPECT_EQ(Book().GetChestPartCounts(*outer, outer->Items[0]), 1);
  EXPECT_EQ(Book().GetChestTries(*outer), 0);
}

// --- Cooldown ------------------------------------------------------------------------------------

TEST_F(ChestsTest, CooldownBlocksForAPeriodAndCountsDown) {
  auto daily = AddChest("daily", {}, {Res("coins", 10)}, 3600);
  EXPECT_TRUE(chests->CanOpenChest(daily.get(), user));
  // A bundle that has not been opened yet has no cooldown to wait for.
  EXPECT_EQ(chests->GetChestRemainTime(daily.get()), 0);
  Open(daily);

  struct Step {
    std::uint32_t after;
    double remain;
    bool canOpen;
  };
  // The remaining time is 3600 less the elapsed seconds: after 600 it is 3000, after 3599 it is 1.
  // The bundle opens again at exactly 3600, and long after that the result stays 0 and does not go
  // negative.
  for (const Step s : {Step{0, 3600, false}, Step{600, 3000, false}, Step{3599, 1, false}, Step{3600, 0, true},
                       Step{90000, 0, true}}) {
    SetNow(START_TIME + s.after);
    EXPECT_EQ(chests->GetChestRemainTime(daily.get()), s.remain) << s.after;
    EXPECT_EQ(chests->CanOpenChest(daily.get(), user), s.canOpen) << s.after;
  }
  // The cooldown is the callers' business: AddChestToUser opens anyway.
  SetNow(START_TIME + 10);
  EXPECT_TRUE(Open(daily).has_value());
  EXPECT_EQ(Book().GetChestTries(*daily), 2);
}

TEST_F(ChestsTest, ClockSetBackNeverLocksABundleLongerThanItsPeriod) {
  auto daily = AddChest("daily", {}, {Res("coins", 10)}, 3600);
  SetNow(START_TIME + 10'000'000);  // a clock far ahead when it was opened
  Open(daily);
  SetNow(START_TIME);

  // The last opening lies 10,000,000 seconds in the future, so plain subtraction would give
  // 10,003,600 seconds of waiting. The result is capped at one period.
  EXPECT_EQ(chests->GetChestRemainTime(daily.get()), 3600);
}

// --- Malformed designer data ---------------------------------------------------------------------

TEST_F(ChestsTest, MalformedBundleNeitherGrantsNorChargesAndLogsOneLine) {
  AddChest("selfLoop", {}, {Nested("selfLoop", 1)});
  // `loopA` also holds gems, so it counts as eligible and the weighted part in the `nestsLoop`
  // case is really followed into the loop.
  AddChest("loopA", {}, {Res("gems", 1), Nested("loopB", 1, "1")});
  AddChest("loopB", {}, {Nested("loopA", 1)});
  struct Case {
    const char* name;
    std::vector<core::ChestPartItem> parts;
    std::vector<UserItemData> price;
    const char* logged;  // the bundle.part and the reason in the line
  };
  // Several rows put a good grant before the bad part, to show that nothing is granted halfway.
  // For loops the log names the place where the cycle closes: `nestsLoop` leads to `loopA`, then
  // `loopB`, whose part points back to `loopA`. Applied as they stand, the negative part would
  // take 50 coins and the negative price would pay out 40.
  const Case cases[] = {
      {"badFormula", {Res("coins", 5), Res("gems", 1, "2*-3")}, {}, "badFormula.Resource_gems: formula \"2*-3\""},
      {"openBracket", {Res("gems", 1, "max(1,2")}, {}, "Bracket not closed!"},
      {"nestsItself", {Res("coins", 5), Nested("selfLoop", 1)}, {}, "selfLoop.Chest_selfLoop: the chest contains itself"},
      {"nestsLoop", {Nested("loopA", 1, "1")}, {}, "loopB.Chest_loopA: the chest contains itself"},
      {"unknownNested", {Nested("nowhere", 1)}, {}, "unknownNested.Chest_nowhere: unknown chest"},
      {"negativePart", {testsupport::Part(ChestPartItemType::Resource, "coins", -50, -50)}, {}, "negative amount"},
      {"negativePrice", {Res("gems", 1)}, {Coins(-40)}, "price Resource_coins: negative amount"},
  };
  for (const Case& c : cases) {
    auto chest = AddChest(c.name, c.price, c.parts);
    // Reset for each case, so one failing row does not disturb the balance checked in the next.
    user.SetResourceAmount("coins", 100);
    testsupport::LogCapture log;

    EXPECT_FALSE(Open(chest).has_value()) << c.name;

    EXPECT_EQ(user.GetResourceAmount("coins"), 100) << c.name;
    EXPECT_EQ(user.GetResourceAmount("gems"), 0) << c.name;
    // The whole book must be empty, so a failed opening leaves no draw counts behind either,
    // unlike an opening that ends in maintenance.
    EXPECT_TRUE(Book().Chests().empty()) << c.name;
    ASSERT_EQ(log.lines.size(), 1u) << c.name;
    EXPECT_EQ(log.levels[0], engine::LogLevel::Error);
    // rfind with position 0 can match only at the start, so this checks the prefix of the line.
    EXPECT_EQ(log.lines[0].rfind(std::string("ChestsManager: can't open ") + c.name + ": ", 0), 0u) << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
  }
  // Malformed data is not treated as maintenance: it gives an error in the log but neither of the
  // two events.
  EXPECT_EQ(updates, 0);
  EXPECT_TRUE(maintenance.empty());
}

TEST_F(ChestsTest, IneligibleWeightedPartsAreNeverParsed) {
  AddChest("empty", {}, {});
  // Both formulas are broken, but their parts lead to an empty and an unknown bundle, so they are
  // filtered out before parsing. The coins are still granted. An unknown bundle is skipped here
  // because the part is weighted; in the `unknownNested` case above it has no formula and fails
  // the whole opening.
  auto chest = AddChest("skips", {}, {Res("coins", 5), Nested("empty", 1, "2*-3"), Nested("missing", 1, "(")});
  testsupport::LogCapture log;

  auto items = Open(chest);

  ASSERT_TRUE(items.has_value());
  EXPECT_EQ(*items, std::vector<UserItemData>{Coins(5)});
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(ChestsTest, AFixedFormulaIsParsedAfreshAndOpensAgain) {
  auto chest = AddChest("fixed", {}, {Res("gems", 1, "2*-3")});
  EXPECT_FALSE(Open(chest).has_value());

  // The part is edited in place on the same chest, so a parse result or failure remembered for it
  // would still block the opening. The negative number needs its brackets, and 2 * -3 + 7 = 1.
  chest->Items[0].WeightFormula = "2*(-3)+7";  // 1: certain
  EXPECT_EQ(OpenOne(chest), "gems");
}

}  // namespace chesttest

namespace chesttest {

TEST_F(ChestsTest, FirstItemDescriptionIsTheFirstConstantAmountAndTheResourceName) {
  auto* localization = registry->AddManager<core::LocalizationManager>();
  const std::string coins = localization->GetTranslation("Resources.coins.Name");
  struct Case {
    std::vector<core::ChestPartItem> parts;
    std::string expected;
  };
  // Weighted parts are skipped, so the first row describes the coins after the gems. The range
  // shows the stored limits, 10-20, although 20 itself is not drawn. A resource without a
  // translation shows its ident, and a bundle with weighted parts alone gives an empty text.
  const Case cases[] = {
      {{Res("gems", 1, "1"), testsupport::Part(ChestPartItemType::Resource, "coins", 10, 20)}, "10-20" + coins},
      {{Res("coins", 50), Res("gems", 3)}, "50" + coins},
      {{Res("unknown", 2)}, "2unknown"},
      {{Res("coins", 5, "1")}, ""},
  };
  int n = 0;
  for (const Case& c : cases)
    EXPECT_EQ(core::ChestUtils::GetFirstItemDescription(*AddChest("describe" + std::to_string(n++), {}, c.parts)),
              c.expected);
}

TEST_F(ChestsTest, StringPriceListsEveryPriceItemWithItsName) {
  auto* localization = registry->AddManager<core::LocalizationManager>();
  const std::string coins = localization->GetTranslation("Resources.coins.Name");
  EXPECT_EQ(AddChest("free", {}, {Res("gems", 1)})->GetStringPrice(), "");
  // Amounts and names are joined with no separator between them or between the price items.
  EXPECT_EQ(AddChest("two", {Coins(100), {core::ChestPartItemType::Resource, "unknown", 3}}, {})->GetStringPrice(),
            "100" + coins + "3unknown");
}

}  // namespace chesttest

namespace chesttest {

TEST_F(ChestsTest, FirstStartBundlesAreGrantedOnceEvenWhenAskedAtEveryStart) {
  data->BaseParams.UserFirstInitChests = {AddChest("firstCoins", {}, {Res("coins", 100)})};
  // Gems from this list are expected as well as coins from the general one, and the null entry
  // must be passed over.
  data->BaseParams.AndroidUserFirstInitChests = {AddChest("firstGems", {}, {Res("gems", 3)}), nullptr};

  player->FirstInit();
  player->Init();
  player->Init();

  EXPECT_EQ(player->God().GetResourceAmount("coins"), 100);
  EXPECT_EQ(player->God().GetResourceAmount("gems"), 3);
  // One opening recorded after three calls shows that the later starts did not grant the bundle
  // again.
  EXPECT_EQ(Book().GetChestCounts(*data->GetChestByIdent("firstCoins")), 1);

  // A bundle added by a later data version is granted at the next start.
  data->BaseParams.UserFirstInitChests.push_back(AddChest("later", {}, {Res("crystal", 1)}));
  player->Init();
  EXPECT_EQ(player->God().GetResourceAmount("crystal"), 1);
  // Granting the new bundle must not repeat the earlier ones.
  EXPECT_EQ(player->God().GetResourceAmount("coins"), 100);
}

}  // namespace chesttest
