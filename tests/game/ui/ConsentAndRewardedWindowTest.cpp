#include <gtest/gtest.h>

#include "core/ads/AdsManager.h"
#include "core/managers/PrivacyManager.h"
#include "core/ui/GDPRWindow.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/AdMediation.h"
#include "game/managers/RewardedManager.h"
#include "game/ui/RewardedWindow.h"
#include "support/WindowFixture.h"

namespace adwindowstest {

using core::GDPRWindow;
using game::RewardedWindow;

// A first start (no stored player) against a quick house network where consent rules apply.
struct HouseNetwork {
  HouseNetwork() { engine::Prefs::DeleteAll(); }
  static engine::sdk::AdNetworkSettings Settings() {
    engine::sdk::AdNetworkSettings s;
    s.InitDelay = 0.05;
    s.LoadDelay = 0.05;
    s.ConsentApplies = true;
    s.RewardedDuration = 1;
    return s;
  }
  engine::sdk::AdMediation network{Settings()};
};

class AdWindowsTest : public HouseNetwork, public testsupport::WindowFixture {
 protected:
  core::PrivacyManager& Privacy() { return *core::GameManager::instance()->GetManager<core::PrivacyManager>(); }
  game::RewardedManager& Rewarded() { return *core::GameManager::instance()->GetManager<game::RewardedManager>(); }
  std::string SceneName() { return world.ActiveScene()->name(); }
  // The fixture clears every window away after its boot; the adapter is still waiting for the
  // answer, so asking again brings the consent window back.
  void AskAgain() {
    if (!Ui().HasWindow<GDPRWindow>()) Privacy().Check();
    Frames(1);
  }
  void AcceptConsent() {
    AskAgain();
    ASSERT_TRUE(Ui().HasWindow<GDPRWindow>());
    ClickOn(Ui().GetWindow<GDPRWindow>()->gameObject(), "AcceptButton");
  }
};

TEST_F(AdWindowsTest, FirstStartAsksForConsentAndWaitsForItBeforeAdsAndTheArena) {
  // The fixture's boot ran for 10 s: longer than the preloader's own limit, yet a player who is
  // being asked is not a failing SDK.
  EXPECT_EQ(SceneName(), "Preloader");
  EXPECT_FALSE(network.HasUserConsent());
  AskAgain();
  ASSERT_TRUE(Ui().HasWindow<GDPRWindow>());
  Seconds(15);
  EXPECT_EQ(SceneName(), "Preloader");

  ClickOn(Ui().GetWindow<GDPRWindow>()->gameObject(), "AcceptButton");
  EXPECT_TRUE(Privacy().Accepted());
  EXPECT_TRUE(network.HasUserConsent());
  Seconds(3);
  EXPECT_FALSE(Ui().HasWindow<GDPRWindow>());
  EXPECT_TRUE(core::GameManager::instance()->GetManager<core::AdsManager>()->Initialized());
  EXPECT_EQ(SceneName(), "SampleScene");
}

TEST_F(AdWindowsTest, WaitingWindowFailsTheOfferWhenThePlayerCancels) {
  engine::sdk::AdNetworkSettings noFill = Settings();
  noFill.FillRate = 0;
  network.SetSettings(noFill);
  AcceptConsent();
  int shown = 0, failed = 0;
  Rewarded().OnRewardedShown.Subscribe([&] { ++shown; });
  Rewarded().OnRewardedFailed.Subscribe([&] { ++failed; });

  Rewarded().ShowRewarded("shop");
  Seconds(1);
  ASSERT_TRUE(Ui().HasWindow<RewardedWindow>());
  ClickOn(Ui().GetWindow<RewardedWindow>()->gameObject(), "CancelButton");
  Seconds(1);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(shown, 0);
  EXPECT_FALSE(Rewarded().IsWaiting());
}

TEST_F(AdWindowsTest, WaitingWindowGivesWayToTheAdOnceOneLoadsAndTheRewardFollowsItsCountdown) {
  engine::sdk::AdNetworkSettings noFill = Settings();
  noFill.FillRate = 0;
  network.SetSettings(noFill);
  AcceptConsent();
  int shown = 0, failed = 0;
  Rewarded().OnRewardedShown.Subscribe([&] { ++shown; });
  Rewarded().OnRewardedFailed.Subscribe([&] { ++failed; });
  Rewarded().ShowRewarded("Shield_booster");
  Seconds(1);
  ASSERT_TRUE(Ui().HasWindow<RewardedWindow>());

  network.SetSettings(Settings());  // the network fills again; the back-off brings an ad
  for (int i = 0; i < 80 * 60 && !network.ShowingAd(); ++i) Frames(1);
  ASSERT_TRUE(network.ShowingAd().has_value());
  Frames(20);
  EXPECT_FALSE(Ui().HasWindow<RewardedWindow>());
  EXPECT_EQ(shown, 0);  // not before the countdown ends
  Seconds(1.5f);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(failed, 0);
}

}  // namespace adwindowstest
