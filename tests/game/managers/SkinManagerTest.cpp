/*
 * Runs the skin manager against a small shop built in code and checks its two ways to unlock an
 * item: a random draw paid in coins and a rewarded ad. Both end in the same player record, which
 * holds the coins, the owned items and the active item of each category, and both raise
 * SkinUnlocked, which the fixture collects. A priced unlock takes its cost and cooldown from the
 * category's chest, while a rewarded one stays pending until the ad reports its reward. Tests set
 * coins, ownership or ad readiness first, then call the manager and compare record and events.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/analytics/AnalyticsManager.h"
#include "core/analytics/AppmetricaAnalyticsManager.h"
#include "core/analytics/VelmoIntegrationManager.h"
#include "engine/sdk/AnalyticsJournal.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"
#include "game/managers/RewardedManager.h"
#include "game/managers/SkinManager.h"
#include "support/EconomyFixture.h"
#include "support/FakeAds.h"

namespace skintest {

using core::ResourceStaticData;
using game::SkinType;
using Unlock = std::tuple<std::string, std::string, std::string>;

// Character skins: A (owned), B and C (priced), D (rewarded), for 100 coins. Every other
// category has one owned and one priced item for 50 coins, and E is a pet and a trail at once.
class SkinsTest : public ::testing::Test,
                  public testsupport::EconomyWorld<game::GameStaticDataContainer, game::GameDynamicDataContainer> {
 protected:
  SkinsTest() {
    AddResource("coins");
    ads = registry->AddManager<testsupport::FakeAdsManager>();
    skins = registry->AddManager<game::SkinManager>();
    rewarded = registry->AddManager<game::RewardedManager>();
    // A reference, so the lists below go straight into the shared static data. The skin manager is
    // already registered by now and therefore has to read the shop when asked, not when added.
    game::ShopData& shop = data->ShopData;
    shop.PlayerSkins = {Item("A"), Item("B"), Item("C"), Item("D")};
    // D is in both lists: the first makes it a character skin, the second keeps it out of the
    // priced draw.
    shop.RewardedSkins = {Item("D")};
    // The chest has no contents and serves as the price of one random unlock; a test also gives it
    // a cooldown.
    shop.PlayerSkinUnlockRandomChest = AddChest("unlockSkin", {testsupport::Coins(100)}, {});
    shop.PlayerTextSkins = {Item("T1"), Item("T2")};
    shop.PlayerTextSkinUnlockRandomChest = AddChest("unlockText", {testsupport::Coins(50)}, {});
    shop.BombSkins = {Item("B1"), Item("B2")};
    shop.BombSkinUnlockRandomChest = AddChest("unlockBomb", {testsupport::Coins(50)}, {});
    shop.PlayerPetSkins = {Item("P1"), Item("E")};
    shop.PlayerPetSkinUnlockRandomChest = AddChest("unlockPet", {testsupport::Coins(50)}, {});
    shop.PlayerTrailSkins = {Item("R1"), Item("E")};
    shop.PlayerTrailSkinUnlockRandomChest = AddChest("unlockTrail", {testsupport::Coins(50)}, {});
    // One item per category is owned from the start, so a draw must skip it.
    for (const char* owned : {"A", "T1", "B1", "P1", "R1"}) God().AddItemAmount(*Item(owned), 1);
    // The arguments arrive as category, item and means of payment, the same order as in the Unlock
    // tuple.
    skins->SkinUnlocked.Subscribe([this](const std::string& type, const std::string& name, const std::string& how) {
      unlocks.emplace_back(type, name, how);
    });
  }

  // The one record per identifier, created on first mention.
  std::shared_ptr<ResourceStaticData> Item(const std::string& ident) {
    // Returning the existing record matters: D and E stand in two lists each, and a test compares
    // the pending item with Item("D") by pointer.
    if (auto found = data->GetResourceByIdent(ident)) return found;
    return AddResource(ident, "Skins");
  }
  game::GameUserData& God() { return player->God(); }
  bool Owns(const std::string& ident) { return God().HasItem(*Item(ident), 1); }

  // The adapter reports the rewarded ad on screen as having earned its reward.
  void EarnReward() {
    // Raises the event directly, whether or not an ad is showing, so tests can also deliver a
    // reward that no offer is waiting for.
    ads->At(0).OnRewardedShown.Invoke();
  }

  testsupport::FakeAdsManager* ads = nullptr;
  game::SkinManager* skins = nullptr;
  game::RewardedManager* rewarded = nullptr;
  std::vector<Unlock> unlocks;
};

TEST_F(SkinsTest, RandomUnlockChargesGivesALockedPricedItemAndActivatesIt) {
  God().SetResourceAmount("coins", 250);

  auto first = skins->UnlockRandomSkin(SkinType::Skin);

  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Ident == "B" || first->Ident == "C") << first->Ident;
  EXPECT_EQ(God().GetResourceAmount("coins"), 150);
  EXPECT_TRUE(Owns(first->Ident));
  EXPECT_EQ(God().SkinResourceIdent(), first->Ident);
  // The means of payment is the identifier of the resource charged, here coins.
  EXPECT_EQ(unlocks, std::vector<Unlock>{Unlock("Skin", first->Ident, "coins")});
  // One of B and C is still locked after the first draw; the second draw must take it.
  EXPECT_TRUE(skins->HasLockedSkins(SkinType::Skin));

  auto second = skins->UnlockRandomSkin(SkinType::Skin);

  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->Ident, first->Ident);
  EXPECT_NE(second->Ident, "D");
  EXPECT_EQ(God().GetResourceAmount("coins"), 50);
  // D, rewarded, is still locked, yet nothing priced is.
  EXPECT_FALSE(Owns("D"));
  EXPECT_FALSE(skins->HasLockedSkins(SkinType::Skin));
  // A from the start plus B and C makes three; the locked D is not counted.
  EXPECT_EQ(skins->GetUserSkinsCount(SkinType::Skin), 3);
}

TEST_F(SkinsTest, RandomUnlockDrawsTheLockedItemsUniformly) {
  std::map<std::string, int> drawn;
  for (int seed = 0; seed < 400; ++seed) {
    engine::Random::InitState(static_cast<std::uint64_t>(seed));
    // Both items are locked again and the coins reset to exactly one price, so each seed faces the
    // same choice of two.
    God().SetResourceAmount("B", 0);
    God().SetResourceAmount("C", 0);
    God().SetResourceAmount("coins", 100);
    auto item = skins->UnlockRandomSkin(SkinType::Skin);
    ASSERT_NE(item, nullptr);
    ++drawn[item->Ident];
  }
  EXPECT_EQ(drawn.size(), 2u);
  // For 400 fair draws the standard deviation of the share is 0.025, so 0.08 is a little over
  // three of them: B may come up between 168 and 232 times.
  EXPECT_NEAR(drawn["B"] / 400.0, 0.5, 0.08);
}

TEST_F(SkinsTest, UnlockThatCannotBeMadeChangesNothing) {
  struct Case {
    const char* name;
    int coins;
    bool allOwned;
    bool cooling;
  };
  const Case cases[] = {
      {"99 coins", 99, false, false},
      {"nothing priced left", 500, true, false},  // not charged for nothing
      {"cooldown running", 500, false, true},
  };
  for (const Case& c : cases) {
    God().SetResourceAmount("coins", c.coins);
    // Items are counted by identifier just like resources, so setting the amount to 1 or 0 grants
    // or removes the skin.
    God().SetResourceAmount("B", c.allOwned ? 1 : 0);
    God().SetResourceAmount("C", c.allOwned ? 1 : 0);
    auto price = data->ShopData.PlayerSkinUnlockRandomChest;
    price->PeriodForCollect = c.cooling ? 3600.f : 0.f;
    // Recording a collection starts the cooldown of 3600 seconds.
    if (c.cooling) Book().IncreaseChest(*price);
    // Read after that recording, so a difference later can only come from the refused unlock.
    const int triesBefore = Book().GetChestTries(*price);

    // CanUnlockRandomSkin looks at price and cooldown, not at whether anything is left to draw.
    // With 500 coins and everything owned it answers true, while UnlockRandomSkin still returns
    // null and charges nothing.
    EXPECT_EQ(skins->CanUnlockRandomSkin(SkinType::Skin), c.allOwned) << c.name;
    EXPECT_EQ(skins->UnlockRandomSkin(SkinType::Skin), nullptr) << c.name;

    EXPECT_EQ(God().GetResourceAmount("coins"), c.coins) << c.name;
    EXPECT_EQ(God().SkinResourceIdent(), "") << c.name;
    EXPECT_EQ(Book().GetChestTries(*price), triesBefore) << c.name;
    EXPECT_TRUE(unlocks.empty()) << c.name;
  }
}

TEST_F(SkinsTest, LockedAndUnlockableAnythingAskEveryCategory) {
  EXPECT_TRUE(skins->HasLockedAnything());
  EXPECT_FALSE(skins->CanUnlockAnything());

  God().SetResourceAmount("coins", 50);  // enough for every category but character skins
  EXPECT_FALSE(skins->CanUnlockRandomSkin(SkinType::Skin));
  EXPECT_TRUE(skins->CanUnlockAnything());

  // E counts for both pets and trails, so these five items complete every category. Only D stays
  // locked, and rewarded items do not count.
  for (const char* priced : {"B", "C", "T2", "B2", "E"}) God().AddItemAmount(*Item(priced), 1);
  EXPECT_FALSE(Owns("D"));
  EXPECT_FALSE(skins->HasLockedAnything());
}

TEST_F(SkinsTest, ActivationGoesToTheFirstCategoryListingTheItem) {
  struct Case {
    const char* item;
    // A pointer to the getter lets each row name the active slot its item should land in.
    const std::string& (game::GameUserData::*active)() const;
  };
  const Case cases[] = {
      {"C", &game::GameUserData::SkinResourceIdent},     {"T2", &game::GameUserData::TextSkinResourceIdent},
      {"B2", &game::GameUserData::BombSkinResourceIdent}, {"E", &game::GameUserData::PetSkinResourceIdent},
  };
  for (const Case& c : cases) {
    skins->ActivateSkin(*Item(c.item));  // ownership is not checked
    EXPECT_EQ((God().*c.active)(), c.item);
    EXPECT_TRUE(skins->IsActiveSkin(*Item(c.item))) << c.item;
  }
  // E is a pet first: the trail stays unset.
  EXPECT_EQ(God().TrailSkinResourceIdent(), "");
  // Naming the category skips the search through the lists and sets the trail directly.
  skins->ActivateSkinByType(*Item("R1"), SkinType::TrailSkin);
  EXPECT_TRUE(skins->IsActiveSkin(*Item("R1")));
  // A is owned, but C took the character slot above: owning an item does not make it active.
  EXPECT_FALSE(skins->IsActiveSkin(*Item("A")));

  // An item in no category is not activated anywhere.
  skins->ActivateSkin(*AddResource("stray", "Skins"));
  EXPECT_FALSE(skins->IsActiveSkin(*Item("stray")));
}

TEST_F(SkinsTest, ActivationRaisesTheRecordsChangeOnlyForANewValue) {
  int changes = 0;
  // Subscribing here leaves out the changes raised while the fixture granted its items.
  God().UserDataChangedEvent.Subscribe([&] { ++changes; });

  skins->ActivateSkinByType(*Item("A"), SkinType::Skin);
  skins->ActivateSkinByType(*Item("A"), SkinType::Skin);

  EXPECT_EQ(changes, 1);
}

TEST_F(SkinsTest, RewardedCompletionGivesAndActivatesThePendingItem) {
  // The ad must be ready before the offer is made; otherwise the manager starts waiting instead of
  // showing it.
  ads->At(0).rewardedReady = true;
  skins->UnlockRewardedSkin(Item("D"));
  EXPECT_EQ(skins->CurrentRewardedSkin(), Item("D"));
  EXPECT_EQ(ads->At(0).rewardedShows, 1);
  EXPECT_FALSE(Owns("D"));

  EarnReward();
  EarnReward();  // a later ad's reward is not this offer's any more

  EXPECT_TRUE(Owns("D"));
  EXPECT_EQ(God().SkinResourceIdent(), "D");
  EXPECT_EQ(unlocks, std::vector<Unlock>{Unlock("Skin", "D", "rewarded")});
}

TEST_F(SkinsTest, RewardedFailureOrAnItemOutsideTheShopGivesNothing) {
  skins->UnlockRewardedSkin(Item("D"));  // no ad ready: the wait starts
  ASSERT_TRUE(rewarded->IsWaiting());
  // Cancelling must also drop the pending item. The ad becomes ready only afterwards, and its
  // reward must then find nothing to give.
  rewarded->CancelWaiting();
  for (int i = 0; i < 5; ++i) world.Tick(0.1f);
  ads->At(0).rewardedReady = true;
  EarnReward();
  EXPECT_FALSE(Owns("D"));

  // An ad is ready this time, so the reward does arrive; the item is refused because no shop list
  // contains it.
  skins->UnlockRewardedSkin(AddResource("stray", "Skins"));
  EarnReward();
  EXPECT_FALSE(Owns("stray"));

  EXPECT_TRUE(unlocks.empty());
  EXPECT_EQ(God().SkinResourceIdent(), "");
}

TEST_F(SkinsTest, EveryUnlockIsReportedToThePublisherWithHowItWasPaid) {
  engine::AnalyticsJournal::Bind("");
  // The analytics managers must be in place before the unlocks below, or the events would pass
  // unreported.
  auto* analytics = registry->AddManager<core::AnalyticsManager>();
  registry->AddManager<core::VelmoIntegrationManager>();
  God().SetResourceAmount("coins", 50);
  // E is the only locked priced pet and 50 coins pay for exactly one draw, so the result is
  // certain.
  auto pet = skins->UnlockRandomSkin(SkinType::PetSkin);
  ASSERT_NE(pet, nullptr);
  ads->At(0).rewardedReady = true;
  skins->UnlockRewardedSkin(Item("D"));
  EarnReward();

  std::vector<std::string> reports;  // the rewarded ad's own reports are the rewarded offers' concern
  for (const std::string& line : analytics->GetComponent<core::AppmetricaAnalyticsManager>()->Sdk().Journal().Lines()) {
    // The ordered variant keeps the keys in the order they were written, which the text comparison
    // below depends on.
    const auto json = nlohmann::ordered_json::parse(line);
    if (json["call"] == "report_event" && json["name"] == "skin_unlock") reports.push_back(json["name"].get<std::string>() + " " + json["parameters"].dump());
  }
  EXPECT_EQ(reports, (std::vector<std::string>{
                         R"(skin_unlock {"skin_type":"PetSkin","skin_name":")" + pet->Ident + R"(","unlock_type":"coins"})",
                         R"(skin_unlock {"skin_type":"Skin","skin_name":"D","unlock_type":"rewarded"})"}));
}

TEST_F(SkinsTest, CategoryOutsideTheEnumerationHasNoItems) {
  // A value that matches no category has neither a list nor a price, and every query must answer
  // empty, false or null instead of failing.
  const auto stray = static_cast<SkinType>(9);
  EXPECT_TRUE(skins->GetAllSkins(stray, false).empty());
  EXPECT_FALSE(skins->HasLockedSkins(stray));
  EXPECT_FALSE(skins->CanUnlockRandomSkin(stray));
  EXPECT_EQ(skins->UnlockRandomSkin(stray), nullptr);
}

}  // namespace skintest
