/*
 * Runs the MAX adapter against a simulated ad network, from consent and set-up through loading,
 * retries, showing and banners. A test first adjusts the network settings and static data, then
 * boots, and then advances time with Run or RunUntil so that the network can answer. Results are
 * read on three levels: the manager's answers and events, the adapter's own state, and the SDK's
 * record of load requests and banners. Settings that must shape the first loads have to be in
 * place before the boot.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "core/ads/MaxApplovinAdsManager.h"
#include "engine/sdk/PartnerAdNetwork.h"
#include "engine/time/Time.h"
#include "support/LogCapture.h"

namespace adstest {

using core::BannerPlacementType;
using core::MaxApplovinAdsManager;
using engine::sdk::AdError;
using engine::sdk::AdInfo;
using engine::sdk::BannerPosition;

class MaxApplovinAdsManagerTest : public AdsFixture {
 protected:
  // Booted with consent not applying, until every format has loaded once.
  void BootReady() {
    // A failed ASSERT in a helper returns only from the helper, so the calling test would still go
    // on after it.
    Boot();
    ASSERT_TRUE(RunUntil([this] { return ads->InterstitialLoaded() && ads->RewardedLoaded() && ads->BannerLoaded(); }));
  }
  // The manager's events, in the order they fire.
  void Listen() {
    // Call it after the boot, since it needs the manager; events fired during loading are then
    // left out of the list. The name is captured by value because the parameter is gone once add
    // returns.
    auto add = [this](engine::Event<>& e, const char* name) { e.Subscribe([this, name] { heard.push_back(name); }); };
    add(ads->OnInterstitialShown, "InterstitialShown");
    add(ads->OnInterstitialFailedToDisplay, "InterstitialFailedToDisplay");
    add(ads->OnRewardedShown, "RewardedShown");
    add(ads->OnRewardedDismissed, "RewardedDismissed");
    add(ads->OnRewardedFailedToDisplay, "RewardedFailedToDisplay");
    add(ads->OnBannerShown, "BannerShown");
  }
  std::vector<std::string> heard;
};

TEST_F(MaxApplovinAdsManagerTest, FailedLoadsBackOffTwoToSixtyFourSecondsAndASuccessStartsOver) {
  // Seven failures per unit, then a success. With no load delay the network answers within a frame
  // or so, so the gaps between failures are the adapter's own waits.
  network.LoadFailures = 7;
  network.LoadDelay = 0;
  network.InterstitialDuration = 0;
  Boot();
  std::map<std::string, std::vector<double>> failures;  // game time of each failure, per ad unit
  // Subscribing after Boot misses nothing, because the SDK initialises only later, once time runs.
  sdk->OnInterstitialLoadFailed.Subscribe([&](const std::string& id, const AdError&) { failures[id].push_back(engine::Time::time()); });
  sdk->OnRewardedLoadFailed.Subscribe([&](const std::string& id, const AdError&) { failures[id].push_back(engine::Time::time()); });
  double interstitialLoadedAt = 0;
  sdk->OnInterstitialLoaded.Subscribe([&](const std::string&, const AdInfo&) { interstitialLoadedAt = engine::Time::time(); });

  // The waits add up to 2+4+8+16+32+64 and a second 64, so 190 seconds, well inside the limit of
  // 400.
  ASSERT_TRUE(RunUntil([this] { return ads->InterstitialLoaded() && ads->RewardedLoaded(); }, 400));
  const std::vector<double> expected = {2, 4, 8, 16, 32, 64};
  for (const char* unit : {"inter", "reward"}) {
    SCOPED_TRACE(unit);
    // Indexing creates an empty list for a unit that never failed, so the size check below reports
    // it. Seven failures leave six gaps to compare.
    const std::vector<double>& times = failures[unit];
    ASSERT_EQ(times.size(), 7u);
    for (size_t i = 0; i + 1 < times.size(); ++i) {
      // The delay, plus the frame in which the network answers.
      EXPECT_GE(times[i + 1] - times[i], expected[i]);
      EXPECT_LE(times[i + 1] - times[i], expected[i] + 2 * DT);
    }
  }
  // The seventh failure would double the wait to 128 seconds; the success arriving 64 seconds
  // later shows the cap.
  const double lastFailure = failures["inter"].back();
  EXPECT_GE(interstitialLoadedAt - lastFailure, 64.0);
  EXPECT_LE(interstitialLoadedAt - lastFailure, 64.0 + 2 * DT);
  // A successful load clears the attempt count, which is what the second half of the test relies
  // on.
  EXPECT_EQ(Adapter()->InterstitialRetryAttempt(), 0);

  // The ad is used, the reload finds no fill: the wait is back to 2 seconds.
  engine::sdk::AdNetworkSettings empty = network;
  // The new settings replace the old on the running SDK. With no counted failures and a fill rate
  // of zero, every further load fails, while the ad already loaded can still be shown.
  empty.LoadFailures = 0;
  empty.FillRate = 0;
  sdk->SetSettings(empty);
  ASSERT_TRUE(ads->ShowInterstitial());
  // Dropping the earlier times makes entries 0 and 1 the first two failures after the reload, and
  // their gap the first wait of a new series.
  failures.clear();
  ASSERT_TRUE(RunUntil([&] { return failures["inter"].size() >= 2; }));
  EXPECT_GE(failures["inter"][1] - failures["inter"][0], 2.0);
  EXPECT_LE(failures["inter"][1] - failures["inter"][0], 2.0 + 2 * DT);
}

TEST_F(MaxApplovinAdsManagerTest, RetriesWaitForGameTimeWhileTheGameIsStopped) {
  network.LoadFailures = 1;
  Boot();
  ASSERT_TRUE(RunUntil([this] { return Adapter()->InterstitialRetryAttempt() == 1; }));
  // Ten seconds are far more than the first wait of 2, so a retry timed by anything other than
  // game time would have loaded the ad by now.
  engine::Time::SetTimeScale(0);
  Run(10);
  EXPECT_FALSE(ads->InterstitialLoaded());
  engine::Time::SetTimeScale(1);
  // Four seconds leave room for the 2-second wait and the load itself.
  EXPECT_TRUE(RunUntil([this] { return ads->InterstitialLoaded(); }, 4));
}

TEST_F(MaxApplovinAdsManagerTest, NoAdLoadsUntilConsentIsGivenWhereItApplies) {
  struct Case {
    const char* name;
    bool consentApplies, privacyEnabled;
    core::PrivacyStatus stored;
    bool windowOpens;
  };
  using core::PrivacyStatus;
  // The window opens only when the rules apply, the consent flow is on and no acceptance is
  // stored. With the flow off the player counts as accepting, so the fourth case loads at once.
  for (const Case& c : {Case{"applies, not asked yet", true, true, PrivacyStatus::NotChecked, true},
                        Case{"applies, refused before", true, true, PrivacyStatus::NotAccepted, true},
                        Case{"applies, accepted before", true, true, PrivacyStatus::Accepted, false},
                        Case{"applies, consent flow off", true, false, PrivacyStatus::NotChecked, false},
                        Case{"does not apply", false, true, PrivacyStatus::NotChecked, false}}) {
    SCOPED_TRACE(c.name);
    engine::World own;
    // The new container starts without keys or units, so they are filled in again before each
    // boot.
    staticData = std::make_unique<core::StaticDataContainer>();
    staticData->AdsParams.MaxApplovin.SdkKey = "key";
    staticData->AdsParams.MaxApplovin.AndroidInterstitialAdUnitId = "inter";
    staticData->AdsParams.MaxApplovin.AndroidRewardedAdUnitId = "reward";
    staticData->AdsParams.MaxApplovin.AndroidBannerAdUnitId = "banner";
    staticData->PrivacyParams.Enabled = c.privacyEnabled;
    network.ConsentApplies = c.consentApplies;
    privacyStatus = c.stored;
    consentWindowsOpened = 0;
    Boot();
    Run(2);  // the SDK is initialised after half a second
    // The SDK itself initialises in every case. Only the adapter's Initialized() waits for
    // consent, so the two checks must not be merged.
    ASSERT_TRUE(sdk->IsInitialized());
    EXPECT_EQ(consentWindowsOpened, c.windowOpens ? 1 : 0);
    EXPECT_EQ(ads->Initialized(), !c.windowOpens);
    if (c.windowOpens) {
      // Ten more seconds show that the adapter waits for the answer and does not merely start
      // late.
      Run(10);
      EXPECT_EQ(sdk->LoadRequests("inter") + sdk->LoadRequests("reward"), 0);
      EXPECT_FALSE(sdk->Banner("banner"));
      EXPECT_FALSE(sdk->HasUserConsent());
      // No frame runs between this call and the checks, so they pass only if the whole set-up
      // happens inside it.
      privacy->Accept();  // the window's accept button
      // Set up at once, inside the accept.
      EXPECT_TRUE(ads->Initialized());
      EXPECT_TRUE(Adapter()->AdPrepared());
      EXPECT_EQ(sdk->LoadRequests("inter"), 1);
      EXPECT_EQ(sdk->LoadRequests("reward"), 1);
      EXPECT_TRUE(sdk->Banner("banner"));
    } else {
      EXPECT_EQ(sdk->LoadRequests("inter"), 1);
    }
    // The SDK hears of consent whenever the rules apply and the player counts as accepting.
    EXPECT_EQ(sdk->HasUserConsent(), c.consentApplies);
    // Waiting for the loads first settles the request count at 1; a second set-up caused by the
    // repeated accept would raise it.
    EXPECT_TRUE(RunUntil([this] { return ads->InterstitialLoaded() && ads->RewardedLoaded(); }, 5));
    privacy->Accept();  // confirms again: nothing is set up twice
    EXPECT_EQ(sdk->LoadRequests("inter"), 1);
  }
}

TEST_F(MaxApplovinAdsManagerTest, SetUpInTheAdapterOrderWithEmptyPartnerOptionsAndTheKeyKeptOutOfTheLog) {
  // The partner's options are static, so values left by an earlier test could otherwise satisfy
  // the checks below.
  engine::sdk::PartnerAdNetwork::Reset();
  staticData->AdsParams.MaxApplovin.SdkKey = "a-long-secret-key-0123456789";
  // Created before the boot so that the lines written during set-up are captured.
  testsupport::LogCapture log;
  BootReady();
  const auto& options = engine::sdk::PartnerAdNetwork::GetDataProcessingOptions();
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->Options.empty());
  EXPECT_FALSE(options->Country);
  // Only the end of the key is searched for, so a line may still show a shortened key.
  for (const std::string& line : log.lines) EXPECT_EQ(line.find("0123456789"), std::string::npos) << line;

  const auto banner = sdk->Banner("banner");
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->Position, BannerPosition::BottomCenter);
  EXPECT_EQ(banner->BackgroundColor, engine::Color(0.2f, 0.3f, 0.4f, 1.f));
  EXPECT_FALSE(banner->Visible);  // loaded, not shown until asked
}

TEST_F(MaxApplovinAdsManagerTest, RewardThenCloseFiresShownThenDismissedAndReloadsTwice) {
  BootReady();
  Listen();
  // The boot already made requests for this unit, so the reloads are counted from here.
  const int loadsBefore = sdk->LoadRequests("reward");
  ASSERT_TRUE(ads->ShowRewarded());
  EXPECT_FALSE(ads->CanShowRewarded());  // used up at once
  // Long enough for the ad to pay its reward, close and be replaced.
  Run(12);
  EXPECT_EQ(heard, (std::vector<std::string>{"RewardedShown", "RewardedDismissed"}));
  EXPECT_EQ(sdk->LoadRequests("reward"), loadsBefore + 2);
  EXPECT_TRUE(ads->CanShowRewarded());  // one of the two reloads brought a new ad
}

TEST_F(MaxApplovinAdsManagerTest, InterstitialCloseRestartsTheIntervalAndBringsTheNextAd) {
  BootReady();
  Listen();
  // Moving the clock off its boot value ties the time checked below to this ad.
  wall += 7;
  ASSERT_TRUE(ads->ShowInterstitial());
  EXPECT_FALSE(ads->CanShowInterstitial());
  Run(6);
  EXPECT_EQ(heard, std::vector<std::string>{"InterstitialShown"});
  EXPECT_EQ(ads->LastInterstitialShowTime(), wall);
  // The adapter is asked directly, because the manager's answer also depends on pacing.
  EXPECT_TRUE(RunUntil([this] { return Adapter()->CanShowInterstitial(); }, 3));
}

TEST_F(MaxApplovinAdsManagerTest, FailedDisplayIsReportedReloadsAtOnceAndLeavesPacingAlone) {
  // One failure is used up by the interstitial and the other by the rewarded ad, so the reloaded
  // ads can be shown normally.
  network.DisplayFailures = 2;
  BootReady();
  Listen();
  const int interLoads = sdk->LoadRequests("inter"), rewardLoads = sdk->LoadRequests("reward");
  ASSERT_TRUE(ads->ShowInterstitial());
  ASSERT_TRUE(ads->ShowRewarded());
  // A single frame is enough for both failures to be reported and both reloads to be requested.
  Run(DT);
  EXPECT_EQ(heard, (std::vector<std::string>{"InterstitialFailedToDisplay", "RewardedFailedToDisplay"}));
  EXPECT_EQ(sdk->LoadRequests("inter"), interLoads + 1);
  EXPECT_EQ(sdk->LoadRequests("reward"), rewardLoads + 1);
  // Zero means no interstitial has closed since the boot, so a failed one costs the player no
  // waiting time.
  EXPECT_EQ(ads->LastInterstitialShowTime(), 0u);
  Run(20);
  EXPECT_EQ(heard.size(), 2u);  // no close, no reward ever follows
  EXPECT_TRUE(ads->CanShowInterstitial());
  EXPECT_TRUE(ads->CanShowRewarded());
}

TEST_F(MaxApplovinAdsManagerTest, BannerGoesWhereItIsAskedAndEarlyRequestsWaitForTheSetUp) {
  struct Case {
    BannerPlacementType placement;
    BannerPosition expected;
  };
  BootReady();
  Listen();
  // The set-up leaves the banner at the bottom. Moving it to the centre first lets the None case
  // tell "left alone" from "put back to the default", and each later case then asks for a place
  // other than the current one.
  sdk->UpdateBannerPosition("banner", BannerPosition::Centered);
  for (const Case& c : {Case{BannerPlacementType::None, BannerPosition::Centered},  // stays where it is
                        Case{BannerPlacementType::Top, BannerPosition::TopCenter},
                        Case{BannerPlacementType::Center, BannerPosition::Centered},
                        Case{BannerPlacementType::Bottom, BannerPosition::BottomCenter}}) {
    SCOPED_TRACE(int(c.placement));
    ads->HideBanners();
    EXPECT_FALSE(sdk->Banner("banner")->Visible);
    // The show event is expected inside ShowBanner itself, as no frame runs before it is checked.
    heard.clear();
    ASSERT_TRUE(ads->ShowBanner(c.placement));
    EXPECT_TRUE(sdk->Banner("banner")->Visible);
    EXPECT_EQ(sdk->Banner("banner")->Position, c.expected);
    EXPECT_EQ(heard, std::vector<std::string>{"BannerShown"});
  }
}

// The same early request is made twice, once left standing and once withdrawn.
TEST_F(MaxApplovinAdsManagerTest, EarlyBannerRequestIsKeptUntilTheSetUpUnlessHiddenFirst) {
  for (bool hideFirst : {false, true}) {
    SCOPED_TRACE(hideFirst);
    engine::World own;
    staticData = std::make_unique<core::StaticDataContainer>();
    staticData->AdsParams.MaxApplovin.SdkKey = "key";
    staticData->AdsParams.MaxApplovin.AndroidBannerAdUnitId = "banner";
    Boot();
    // The call succeeds although no banner exists yet: the placement is stored and applied by the
    // set-up.
    ASSERT_TRUE(ads->ShowBanner(BannerPlacementType::Top));  // before the SDK is initialised
    EXPECT_EQ(Adapter()->PendingBanner(), BannerPlacementType::Top);
    // Hiding also drops the stored placement, or the banner would appear later against the last
    // request.
    if (hideFirst) ads->HideBanners();
    Run(1);
    ASSERT_TRUE(Adapter()->AdPrepared());
    // None is expected both ways: the request was either carried out or withdrawn.
    EXPECT_EQ(Adapter()->PendingBanner(), BannerPlacementType::None);
    ASSERT_TRUE(sdk->Banner("banner"));
    EXPECT_EQ(sdk->Banner("banner")->Visible, !hideFirst);
    // The position tells the two apart: a kept request gives the top, a withdrawn one the set-up's
    // default at the bottom.
    EXPECT_EQ(sdk->Banner("banner")->Position, hideFirst ? BannerPosition::BottomCenter : BannerPosition::TopCenter);
  }
}

TEST_F(MaxApplovinAdsManagerTest, EmptyAdUnitsSwitchTheirFormatOff) {
  staticData->AdsParams.MaxApplovin.AndroidInterstitialAdUnitId.clear();
  staticData->AdsParams.MaxApplovin.AndroidBannerAdUnitId.clear();
  Boot();
  // A loaded rewarded ad proves that the set-up has run, so the refusals below are not just a
  // matter of asking too early.
  ASSERT_TRUE(RunUntil([this] { return ads->RewardedLoaded(); }, 5));
  Run(5);
  EXPECT_FALSE(ads->InterstitialLoaded());
  EXPECT_FALSE(ads->CanShowInterstitial());
  EXPECT_FALSE(ads->ShowInterstitial());
  EXPECT_FALSE(ads->CanShowBanner(BannerPlacementType::Bottom));
  EXPECT_FALSE(ads->ShowBanner(BannerPlacementType::Bottom));
  // No banner is created and no load is asked for under an empty unit, so the format is skipped
  // and not tried in vain.
  EXPECT_FALSE(sdk->Banner(""));
  EXPECT_EQ(sdk->LoadRequests(""), 0);
  EXPECT_TRUE(ads->CanShowRewarded());
}

}  // namespace adstest
