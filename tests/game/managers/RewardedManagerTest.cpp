/*
 * Drives the rewarded-ad offers through one fake adapter whose readiness and events the tests set
 * by hand. A request shows a ready ad at once or waits, polling as the world ticks, until an ad is
 * ready or the wait is given up. Two sets of counters are kept apart: the manager-wide shown and
 * failed events, and the callbacks of a single offer. The free-coins offer adds the payout, so a
 * reward reaching the wrong offer shows up as coins. The last group reads the analytics journal to
 * check which placement each ad was reported under.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/analytics/AnalyticsManager.h"
#include "core/analytics/AppmetricaAnalyticsManager.h"
#include "core/analytics/VelmoIntegrationManager.h"
#include "engine/object/GameObject.h"
#include "engine/sdk/AnalyticsJournal.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"
#include "game/managers/FreeMoneyManager.h"
#include "game/managers/RewardedManager.h"
#include "support/EconomyFixture.h"
#include "engine/time/Time.h"
#include "support/FakeAds.h"

namespace rewardedtest {

using testsupport::FakeAdapter;

// The rewarded offers over one fake ad adapter, with free coins of 50 in the shop.
class RewardedTest : public ::testing::Test,
                     public testsupport::EconomyWorld<game::GameStaticDataContainer, game::GameDynamicDataContainer> {
 protected:
  static constexpr float DT = 0.05f;

  RewardedTest() {
    // ADAPTERS is static and must be set before the ads manager is added. It outlives the test, so
    // the destructor puts it back to 2 for whatever runs next.
    testsupport::FakeAdsManager::ADAPTERS = 1;
    AddResource("coins");
    data->ShopData.FreeMoneyChest = AddChest("freeMoney", {}, {testsupport::Res("coins", 50)});
    ads = registry->AddManager<testsupport::FakeAdsManager>();
    freeMoney = registry->AddManager<game::FreeMoneyManager>();
    rewarded = registry->AddManager<game::RewardedManager>();
    // These count the manager's own events, whichever offer is involved; an offer's own outcome is
    // counted in Offers.
    rewarded->OnRewardedShown.Subscribe([this] { ++shown; });
    rewarded->OnRewardedFailed.Subscribe([this] { ++failed; });
  }
  ~RewardedTest() override { testsupport::FakeAdsManager::ADAPTERS = 2; }

  FakeAdapter& Adapter() { return ads->At(0); }
  // Ticks in steps of DT: Run(0.2) makes four ticks of 0.05 s. The small tolerance keeps
  // accumulated rounding from adding one more.
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-6; t += DT) world.Tick(DT);
  }
  void EarnReward() { Adapter().OnRewardedShown.Invoke(); }
  int Coins() { return player->God().GetItemAmount(core::ChestPartItemType::Resource, "coins"); }
  struct Offers {
    int rewarded = 0, failed = 0;
  };
  // The callbacks hold counts by reference, so it must outlive the offer. The null owner ties the
  // offer to no object.
  void Offer(const std::string& placement, Offers& counts) {
    rewarded->Offer(placement, nullptr, [&counts] { ++counts.rewarded; }, [&counts] { ++counts.failed; });
  }

  testsupport::FakeAdsManager* ads = nullptr;
  game::FreeMoneyManager* freeMoney = nullptr;
  game::RewardedManager* rewarded = nullptr;
  int shown = 0, failed = 0;
};

TEST_F(RewardedTest, AReadyAdIsShownAtOnceAndOnlyItsRewardCounts) {
  Adapter().rewardedReady = true;
  rewarded->ShowRewarded("shop");
  EXPECT_EQ(Adapter().rewardedShows, 1);
  EXPECT_FALSE(rewarded->IsWaiting());

  Adapter().OnRewardedDismissed.Invoke();  // closing never pays
  EXPECT_EQ(shown, 0);
  EarnReward();
  EarnReward();  // the listener went with the first reward
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(failed, 0);
}

TEST_F(RewardedTest, WithoutAReadyAdItWaitsAndShowsTheAdOnceItIsReady) {
  rewarded->ShowRewarded("Shield_booster");
  EXPECT_TRUE(rewarded->IsWaiting());
  // Three seconds is 60 ticks, or some thirty polls, none of which may show an ad that is not
  // ready.
  Run(3);
  EXPECT_EQ(Adapter().rewardedShows, 0);

  Adapter().rewardedReady = true;
  Run(0.2);  // polled every 0.1 s
  EXPECT_EQ(Adapter().rewardedShows, 1);
  EXPECT_FALSE(rewarded->IsWaiting());
  EarnReward();
  EXPECT_EQ(shown, 1);
}

TEST_F(RewardedTest, WaitingRunsOnRealTimeWhileTheGameIsStopped) {
  engine::Time::SetTimeScale(0);
  rewarded->ShowRewarded("result_window");
  Adapter().rewardedReady = true;
  Run(0.2);
  // The time scale is global, so it goes back to 1 before the checks and cannot leak into later
  // tests.
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(Adapter().rewardedShows, 1);
}

TEST_F(RewardedTest, GivingUpTheWaitFailsOnceEvenWhenAnAdIsReadyAtTheSameMoment) {
  rewarded->ShowRewarded("shop");
  Run(0.5);
  Adapter().rewardedReady = true;
  // No tick runs between the ad becoming ready and the cancel, so no poll can see the ad first.
  // The half second that follows gives a leftover poll the chance to show it by mistake.
  rewarded->CancelWaiting();
  Run(0.5);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(Adapter().rewardedShows, 0);
  EXPECT_FALSE(rewarded->IsWaiting());

  rewarded->CancelWaiting();  // nothing to give up any more
  Run(0.2);
  EXPECT_EQ(failed, 1);
}

TEST_F(RewardedTest, ASecondRequestWhileWaitingJoinsTheWaitUnderItsPlacement) {
  rewarded->ShowRewarded("Shield_booster");
  Run(0.3);
  rewarded->ShowRewarded("Speedup_booster");
  Adapter().rewardedReady = true;
  Run(0.3);
  EXPECT_EQ(Adapter().rewardedShows, 1);
  EXPECT_EQ(rewarded->LastPlacement(), "Speedup_booster");
}

TEST_F(RewardedTest, FreeCoinsArePaidAfterTheRewardAndTakeTheOfferOver) {
  EXPECT_EQ(freeMoney->GetFreeMoneyAmount(), 50);
  Offers earlier;
  Offer("Shield_booster", earlier);  // left armed: its ad was closed before the reward
  // Readiness is raised only after the first offer was made, so no ad has served that offer when
  // the free coins take over.
  Adapter().rewardedReady = true;

  freeMoney->GetFreeMoney();
  EXPECT_EQ(earlier.failed, 1);  // ended by the offer that took over
  EXPECT_EQ(Coins(), 0);         // nothing before the reward
  EarnReward();

  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(earlier.rewarded, 0);
  // The payout is entered in the book as one opening of the free-money chest, besides the coins
  // themselves.
  EXPECT_EQ(Book().GetChestCounts(*data->ShopData.FreeMoneyChest), 1);
  EarnReward();  // a later reward is someone else's
  EXPECT_EQ(Coins(), 50);
}

// Each offer ends once, and only its own ad pays it.
TEST_F(RewardedTest, AnAbandonedFreeCoinsOfferIsNotPaidByAnotherOffersAd) {
  freeMoney->GetFreeMoney();  // no ad ready: the player waits, then gives up
  Run(0.3);
  rewarded->CancelWaiting();
  // The ticks after the cancel let the wait end before the offer is checked as disarmed.
  Run(0.2);
  EXPECT_FALSE(rewarded->HasArmedOffer());

  Offers skin;
  Adapter().rewardedReady = true;
  Offer("shop_skin", skin);
  EarnReward();
  EXPECT_EQ(skin.rewarded, 1);
  EXPECT_EQ(skin.failed, 0);
  EXPECT_EQ(Coins(), 0);
}

TEST_F(RewardedTest, AnAdFailingToDisplayEndsItsOfferOnceAndALateRewardPaysNothing) {
  Offers skin;
  Adapter().rewardedReady = true;
  Offer("shop_skin", skin);
  Adapter().OnRewardedFailedToDisplay.Invoke();
  EXPECT_EQ(skin.failed, 1);
  EXPECT_FALSE(rewarded->HasArmedOffer());
  EarnReward();
  EXPECT_EQ(skin.rewarded, 0);

  freeMoney->GetFreeMoney();  // the next offer is served normally
  EarnReward();
  EXPECT_EQ(Coins(), 50);
  // The sum proves that the failed offer ended exactly once, even though a later offer has been
  // paid since.
  EXPECT_EQ(skin.failed + skin.rewarded, 1);
}

TEST_F(RewardedTest, AnOfferWhoseOwnerIsGoneEndsWithoutCallingIt) {
  Offers gone;
  engine::GameObject* owner = engine::GameObject::Create("Owner");
  Adapter().rewardedReady = true;
  rewarded->Offer("result_window", owner, [&] { ++gone.rewarded; }, [&] { ++gone.failed; });
  // Immediate destruction matters: the owner must be gone before the reward arrives. The
  // manager-wide event still counts the reward, as it does not depend on the owner.
  engine::Object::DestroyImmediate(owner);
  EarnReward();
  EXPECT_EQ(gone.rewarded, 0);
  EXPECT_EQ(shown, 1);
}

TEST_F(RewardedTest, FreeCoinsAreNotPaidForAnAdClosedEarly) {
  Adapter().rewardedReady = true;
  freeMoney->GetFreeMoney();
  Adapter().OnRewardedDismissed.Invoke();
  EXPECT_EQ(Coins(), 0);
}

// The publisher hears which offer each rewarded ad served: "result" then "placement".
class RewardedReportsTest : public RewardedTest {
 protected:
  RewardedReportsTest() {
    engine::AnalyticsJournal::Bind("");
    analytics = registry->AddManager<core::AnalyticsManager>();
    registry->AddManager<core::VelmoIntegrationManager>();
  }
  // Returns the reports in journal order. Every journal line must hold a "call", and an event
  // without "ad_type" is skipped by testing for the key first, since reading a missing key of a
  // const json object is not allowed.
  std::vector<std::string> Reports() const {
    std::vector<std::string> reports;
    for (const std::string& line : analytics->GetComponent<core::AppmetricaAnalyticsManager>()->Sdk().Journal().Lines()) {
      const auto json = nlohmann::ordered_json::parse(line);
      if (json["call"] != "report_event") continue;
      const auto& p = json["parameters"];
      if (p.contains("ad_type") && p["ad_type"] == "rewarded")
        reports.push_back(p["result"].get<std::string>() + " " + p["placement"].get<std::string>());
    }
    return reports;
  }
  core::AnalyticsManager* analytics = nullptr;
};

TEST_F(RewardedReportsTest, AReadyAdIsAvailableStartedAndWatchedUnderItsPlacement) {
  Adapter().rewardedReady = true;
  rewarded->ShowRewarded("shop");
  EarnReward();
  EXPECT_EQ(Reports(), (std::vector<std::string>{"success shop", "start shop", "watched shop"}));
}

// The unavailable ad is reported under the placement that asked first, the start under the one
// that asked last. The joining request adds no second "not_available" line.
TEST_F(RewardedReportsTest, AWaitedAdCarriesTheLatestPlacement) {
  rewarded->ShowRewarded("Shield_booster");
  Run(0.3);
  rewarded->ShowRewarded("Speedup_booster");
  Adapter().rewardedReady = true;
  Run(0.3);
  Adapter().OnRewardedDismissed.Invoke();  // closed early: nothing watched
  EXPECT_EQ(Reports(), (std::vector<std::string>{"not_available Shield_booster", "start Speedup_booster"}));
  EarnReward();
  EXPECT_EQ(Reports().back(), "watched Speedup_booster");
}

}  // namespace rewardedtest
