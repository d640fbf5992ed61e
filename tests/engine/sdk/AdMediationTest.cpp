/*
 * A simulated ad SDK is taken through initialisation, loading, showing and closing full-screen
 * ads, and keeping banners. The fixture gives it a clock of its own, now, and subscribes handlers
 * that append each callback as text to calls; Advance moves the clock and calls Update, which
 * delivers the callbacks, and Take returns the list and empties it. The usual path is Initialize,
 * load, Advance past the delay, show, Advance again, then compare the strings in arrival order.
 * The last two tests do without the fixture and check delivery through World::Tick and which
 * instance counts as current.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/object/World.h"
#include "engine/sdk/AdMediation.h"
#include "engine/time/Time.h"
#include "support/LogCapture.h"

namespace admediationtest {

using namespace engine::sdk;

constexpr const char* KEY = "secret-sdk-key-123456";
constexpr const char* INTER = "inter-unit";
constexpr const char* REWARD = "reward-unit";
constexpr const char* BANNER = "banner-unit";

// Delays are whole seconds, so the quarter-second steps of Advance meet each due time exactly:
// initialisation completes at the 4th update and a load at the 8th. Settings not named here keep
// their defaults.
AdNetworkSettings Quick() {
  AdNetworkSettings s;
  s.InitDelay = 1;
  s.LoadDelay = 2;
  s.InterstitialDuration = 5;
  s.RewardedDuration = 10;
  s.BannerRefreshInterval = 30;
  return s;
}

// The SDK on a hand-driven clock, with every callback written down in arrival order.
class AdMediationTest : public ::testing::Test {
 protected:
  AdMediationTest() : sdk(Quick(), [this] { return now; }) { Record(); }

  void Record() {
    sdk.OnSdkInitialized.Subscribe([this](const SdkConfiguration& c) {
      calls.push_back(c.ConsentState == ConsentDialogState::Applies ? "init:applies" : "init:no-consent");
    });
    // The three helpers build handlers for three callback shapes: ad info, error, and error with
    // ad info. Entries read "loaded:inter-unit" or, with an error, end in its code. The word is
    // captured as a bare pointer, which works because string literals are passed.
    auto unit = [this](const char* what) { return [this, what](const std::string& id, const AdInfo&) { calls.push_back(std::string(what) + ":" + id); }; };
    auto failed = [this](const char* what) {
      return [this, what](const std::string& id, const AdError& e) { calls.push_back(std::string(what) + ":" + id + ":" + std::to_string(e.Code)); };
    };
    auto display = [this](const char* what) {
      return [this, what](const std::string& id, const AdError& e, const AdInfo&) {
        calls.push_back(std::string(what) + ":" + id + ":" + std::to_string(e.Code));
      };
    };
    sdk.OnInterstitialLoaded.Subscribe(unit("loaded"));
    sdk.OnInterstitialLoadFailed.Subscribe(failed("loadFailed"));
    sdk.OnInterstitialFailedToDisplay.Subscribe(display("displayFailed"));
    sdk.OnInterstitialDisplayed.Subscribe(unit("displayed"));
    sdk.OnInterstitialClicked.Subscribe(unit("clicked"));
    sdk.OnInterstitialHidden.Subscribe(unit("hidden"));
    // Interstitials, rewarded ads and banners write the same words, so only the unit id tells them
    // apart in the list.
    sdk.OnRewardedLoaded.Subscribe(unit("loaded"));
    sdk.OnRewardedLoadFailed.Subscribe(failed("loadFailed"));
    sdk.OnRewardedFailedToDisplay.Subscribe(display("displayFailed"));
    sdk.OnRewardedDisplayed.Subscribe(unit("displayed"));
    sdk.OnRewardedClicked.Subscribe(unit("clicked"));
    sdk.OnRewardedHidden.Subscribe(unit("hidden"));
    sdk.OnRewardedReceivedReward.Subscribe([this](const std::string& id, const AdReward&, const AdInfo&) { calls.push_back("reward:" + id); });
    sdk.OnBannerLoaded.Subscribe(unit("loaded"));
    sdk.OnBannerLoadFailed.Subscribe(failed("loadFailed"));
    sdk.OnBannerClicked.Subscribe(unit("clicked"));
  }

  // Moves the clock in steps of a quarter second, pumping callbacks as the dispatcher would.
  void Advance(double seconds) {
    // A quarter is exact in binary, so the steps add up without rounding: Advance(0.75) makes
    // three updates. A length that isn't a multiple of 0.25 runs on to the next step.
    const double end = now + seconds;
    while (now < end) {
      now += 0.25;
      sdk.Update();
    }
  }
  // One second is the InitDelay of Quick(), so the SDK is ready on return. The initialisation
  // entry is dropped, and tests start with an empty list.
  void Initialize() {
    sdk.SetSdkKey(KEY);
    sdk.InitializeSdk();
    Advance(1);
    calls.clear();
  }
  // Leaves an empty list behind, so each comparison covers just the callbacks since the previous
  // Take or clear.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  // Declared before sdk, so the clock already has its value if the SDK reads it while being
  // constructed.
  double now = 0;
  AdMediation sdk;
  std::vector<std::string> calls;
};

TEST_F(AdMediationTest, InitialisationReportsTheConsentStateAfterItsDelayAndNeedsAKey) {
  testsupport::LogCapture log;
  sdk.InitializeSdk();  // no key yet
  // Five seconds is far beyond the delay of 1, so a lack of waiting can't be the reason that the
  // SDK is still uninitialised.
  Advance(5);
  EXPECT_FALSE(sdk.IsInitialized());
  EXPECT_TRUE(log.Contains("no SDK key"));

  sdk.SetSdkKey(KEY);
  sdk.InitializeSdk();
  sdk.InitializeSdk();  // a second call while initialising starts nothing more
  // Stops one step short of the delay; the next quarter second reaches it. The single entry in the
  // list then shows that the repeated call queued no second callback.
  Advance(0.75);
  EXPECT_FALSE(sdk.IsInitialized());
  Advance(0.25);
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_EQ(Take(), std::vector<std::string>{"init:no-consent"});
  // The key is a credential, so no captured line may contain it.
  for (const std::string& line : log.lines) EXPECT_EQ(line.find(KEY), std::string::npos) << line;

  AdNetworkSettings applies = Quick();
  applies.ConsentApplies = true;
  // This second SDK shares the clock, but Advance updates only sdk, so the clock is moved and
  // Update called by hand.
  AdMediation eu(applies, [this] { return now; });
  eu.OnSdkInitialized.Subscribe([this](const SdkConfiguration& c) { calls.push_back(c.ConsentState == ConsentDialogState::Applies ? "applies" : "no"); });
  eu.SetSdkKey(KEY);
  eu.InitializeSdk();
  now += 1;
  eu.Update();
  EXPECT_EQ(Take(), std::vector<std::string>{"applies"});
  // That consent rules apply doesn't mean consent was given: it stays false until it is set.
  EXPECT_FALSE(eu.HasUserConsent());
  eu.SetHasUserConsent(true);
  EXPECT_TRUE(eu.HasUserConsent());
}

TEST_F(AdMediationTest, LoadsCompleteAfterTheirDelayOnlyFromUpdate) {
  Initialize();
  sdk.LoadInterstitial(INTER);
  sdk.LoadInterstitial(INTER);  // pending: nothing more
  // Moves the clock without Advance, which would also call Update, to separate a load being due
  // from its being delivered.
  now += 2;
  EXPECT_TRUE(calls.empty());  // due, but nothing fires outside Update
  EXPECT_FALSE(sdk.IsInterstitialReady(INTER));
  sdk.Update();
  EXPECT_EQ(Take(), std::vector<std::string>{"loaded:inter-unit"});
  EXPECT_TRUE(sdk.IsInterstitialReady(INTER));
  EXPECT_FALSE(sdk.IsRewardedAdReady(INTER));  // another format under the same id is not ready
  sdk.LoadInterstitial(INTER);  // ready: no new load, the same ad is reported again
  Advance(3);
  EXPECT_EQ(Take(), std::vector<std::string>{"loaded:inter-unit"});
  EXPECT_TRUE(sdk.IsInterstitialReady(INTER));
  // Each call counts, including the one made while a load was pending and the one made with an ad
  // ready: three requests for a single real load.
  EXPECT_EQ(sdk.LoadRequests(INTER), 3);
}

TEST_F(AdMediationTest, ConfiguredFailuresAndFillDecideLoads) {
  struct Case {
    const char* name;
    double fillRate;
    int loadFailures;
    std::vector<std::string> expected;  // five loads in a row
  };
  // Configured failures are used up first and give NETWORK_ERROR; after them the fill rate
  // decides. One failure with a fill rate of 0 therefore gives one NETWORK_ERROR and then four
  // NO_FILL.
  const std::string fail = "loadFailed:reward-unit:" + std::to_string(AdError::NETWORK_ERROR);
  const std::string noFill = "loadFailed:reward-unit:" + std::to_string(AdError::NO_FILL);
  const std::string ok = "loaded:reward-unit";
  for (const Case& c : {Case{"first two fail", 1.0, 2, {fail, fail, ok, ok, ok}},
                        Case{"never filled", 0.0, 1, {fail, noFill, noFill, noFill, noFill}},
                        Case{"clean", 1.0, 0, {ok, ok, ok, ok, ok}}}) {
    SCOPED_TRACE(c.name);
    AdNetworkSettings s = Quick();
    s.FillRate = c.fillRate;
    s.LoadFailures = c.loadFailures;
    // A new instance for each case, so that failures used up in one can't shift the sequence of
    // the next.
    AdMediation own(s, [this] { return now; });
    std::vector<std::string> seen;
    own.OnRewardedLoaded.Subscribe([&](const std::string& id, const AdInfo&) { seen.push_back("loaded:" + id); });
    own.OnRewardedLoadFailed.Subscribe([&](const std::string& id, const AdError& e) { seen.push_back("loadFailed:" + id + ":" + std::to_string(e.Code)); });
    own.SetSdkKey(KEY);
    own.InitializeSdk();
    now += 1;
    own.Update();
    for (int i = 0; i < 5; ++i) {
      own.LoadRewardedAd(REWARD);
      now += 2;
      own.Update();
      if (own.IsRewardedAdReady(REWARD)) {
        own.ShowRewardedAd(REWARD);  // uses it up, so the next load is a real one
        own.CloseAd();
        own.Update();
      }
    }
    EXPECT_EQ(seen, c.expected);
  }
}

TEST_F(AdMediationTest, InterstitialRunsItsCountdownThenClosesItself) {
  Initialize();
  sdk.LoadInterstitial(INTER);
  Advance(2);
  Take();
  sdk.ShowInterstitial(INTER);
  EXPECT_FALSE(sdk.IsInterstitialReady(INTER));
  EXPECT_TRUE(calls.empty());  // nothing inside the call
  Advance(0.25);
  EXPECT_EQ(Take(), std::vector<std::string>{"displayed:inter-unit"});
  // Together with the 0.25 before, this is 3 seconds into an ad of 5, which leaves the 2.0 checked
  // below.
  Advance(2.75);
  auto state = sdk.ShowingAd();
  ASSERT_TRUE(state);
  EXPECT_EQ(state->Format, AdFormat::Interstitial);
  EXPECT_NEAR(state->SecondsLeft, 2.0, 1e-9);
  EXPECT_FALSE(state->Closable);
  EXPECT_FALSE(sdk.CloseAd());  // no close button during the countdown
  // The click is accepted during the countdown although closing isn't, and its callback waits for
  // the next Update, ahead of hidden.
  sdk.ClickAd();
  // Completes the 5 seconds, after which the ad is gone. The further quarter second allows one
  // more Update before the callbacks are compared.
  Advance(2);
  EXPECT_FALSE(sdk.ShowingAd());
  Advance(0.25);
  EXPECT_EQ(Take(), (std::vector<std::string>{"clicked:inter-unit", "hidden:inter-unit"}));
}

TEST_F(AdMediationTest, RewardComesBeforeTheCloseAndOnlyAfterTheWholeCountdown) {
  struct Case {
    const char* name;
    bool autoClose;
    double closeAfter;  // seconds after the show, when the player presses close (autoClose off)
    std::vector<std::string> expected;
  };
  // The rewarded ad runs 10 seconds. Headless waits 11 and closes by itself; watched closes at 12
  // with the reward earned; skipped closes at 4, which is accepted but costs the reward.
  for (const Case& c : {Case{"headless", true, 0, {"displayed:reward-unit", "reward:reward-unit", "hidden:reward-unit"}},
                        Case{"watched", false, 12, {"displayed:reward-unit", "reward:reward-unit", "hidden:reward-unit"}},
                        Case{"skipped", false, 4, {"displayed:reward-unit", "hidden:reward-unit"}}}) {
    SCOPED_TRACE(c.name);
    AdNetworkSettings s = Quick();
    s.AutoClose = c.autoClose;
    sdk.SetSettings(s);
    // The fixture's SDK serves all three cases, with settings replaced while it lives, so it is
    // initialised in the first one only.
    if (!sdk.IsInitialized()) Initialize();
    sdk.LoadRewardedAd(REWARD);
    Advance(2);
    Take();
    sdk.ShowRewardedAd(REWARD);
    if (c.autoClose) {
      Advance(11);
    } else {
      Advance(c.closeAfter);
      ASSERT_TRUE(sdk.ShowingAd());
      EXPECT_EQ(sdk.ShowingAd()->RewardEarned, c.closeAfter >= 10);
      EXPECT_TRUE(sdk.CloseAd());
      Advance(20);  // a reward that was forfeited never arrives
    }
    EXPECT_FALSE(sdk.ShowingAd());
    // Reward comes before hidden, so a handler for hidden can rely on an earned reward having been
    // reported already.
    EXPECT_EQ(Take(), c.expected);
  }
}

TEST_F(AdMediationTest, EveryShowThatCannotRunEndsInOneDisplayFailure) {
  AdNetworkSettings s = Quick();
  // The single configured failure isn't spent on the show without an ad, which ends in
  // AD_NOT_READY; it remains for the first show that has one.
  s.DisplayFailures = 1;
  sdk.SetSettings(s);
  Initialize();
  const std::string notReady = std::to_string(AdError::AD_NOT_READY);

  sdk.ShowInterstitial(INTER);  // never loaded
  Advance(0.25);
  EXPECT_EQ(Take(), std::vector<std::string>{"displayFailed:inter-unit:" + notReady});

  sdk.LoadInterstitial(INTER);
  sdk.LoadRewardedAd(REWARD);
  Advance(2);
  Take();
  sdk.ShowInterstitial(INTER);  // the configured failure; the ad is used up all the same
  Advance(0.25);
  EXPECT_EQ(Take(), std::vector<std::string>{"displayFailed:inter-unit:" + std::to_string(AdError::DISPLAY_FAILED)});
  EXPECT_FALSE(sdk.IsInterstitialReady(INTER));
  EXPECT_FALSE(sdk.ShowingAd());

  sdk.ShowRewardedAd(REWARD);
  // This interstitial was used up by the failed show and isn't ready either, yet the code is
  // FULLSCREEN_AD_ALREADY_SHOWING, so that condition is tested before readiness.
  sdk.ShowInterstitial(INTER);  // while the rewarded ad is up
  Advance(0.25);
  EXPECT_EQ(Take(), (std::vector<std::string>{"displayed:reward-unit", "displayFailed:inter-unit:" +
                                                                            std::to_string(AdError::FULLSCREEN_AD_ALREADY_SHOWING)}));
}

TEST_F(AdMediationTest, DisplayFailureRateIsDrawnApartFromTheGamesGenerator) {
  // Takes the first number after the seed and then seeds again. If the SDK drew from this
  // generator during the loop, the last draw of the test would no longer be the first number of
  // the sequence.
  engine::Random::InitState(77);
  const std::uint32_t expected = engine::Random::NextUInt();
  engine::Random::InitState(77);

  AdNetworkSettings s = Quick();
  s.FillRate = 0.5;
  s.DisplayFailureRate = 0.5;
  s.AutoClose = true;
  // With no duration and automatic closing, a displayed ad is over before the next round and can't
  // block the show that follows.
  s.InterstitialDuration = 0;
  sdk.SetSettings(s);
  Initialize();
  int displayed = 0, failed = 0;
  sdk.OnInterstitialDisplayed.Subscribe([&](const std::string&, const AdInfo&) { ++displayed; });
  sdk.OnInterstitialFailedToDisplay.Subscribe([&](const std::string&, const AdError&, const AdInfo&) { ++failed; });
  // About half of the 200 loads are filled and half of those shows fail, so roughly 50 ads are
  // displayed and 50 fail. The bounds of 20 leave wide room for chance.
  for (int i = 0; i < 200; ++i) {
    sdk.LoadInterstitial(INTER);
    Advance(2);
    if (sdk.IsInterstitialReady(INTER)) sdk.ShowInterstitial(INTER);
    Advance(0.5);
  }
  EXPECT_GT(displayed, 20);
  EXPECT_GT(failed, 20);
  EXPECT_EQ(engine::Random::NextUInt(), expected);
}

TEST_F(AdMediationTest, BannerKeepsItsLooksPlaceAndVisibilityAndRefreshesItself) {
  testsupport::LogCapture log;
  // Showing an unknown banner logs a line and doesn't create one as a side effect.
  sdk.ShowBanner(BANNER);  // not created yet
  EXPECT_TRUE(log.Contains("no banner"));
  EXPECT_FALSE(sdk.Banner(BANNER));
  Initialize();

  sdk.CreateBanner(BANNER, BannerPosition::BottomCenter);
  sdk.SetBannerBackgroundColor(BANNER, engine::Color(1, 0, 0, 1));
  auto banner = sdk.Banner(BANNER);
  ASSERT_TRUE(banner);
  EXPECT_FALSE(banner->Visible);  // created hidden
  EXPECT_FALSE(banner->Loaded);
  EXPECT_EQ(banner->BackgroundColor, engine::Color(1, 0, 0, 1));

  sdk.ClickBanner(BANNER);  // nothing to click yet
  // No load call is made for a banner: creating it starts the load, which arrives after the
  // LoadDelay of 2 seconds. The click made before that leaves no entry.
  Advance(2);
  EXPECT_EQ(Take(), std::vector<std::string>{"loaded:banner-unit"});
  sdk.UpdateBannerPosition(BANNER, BannerPosition::TopCenter);
  sdk.ShowBanner(BANNER);
  banner = sdk.Banner(BANNER);
  EXPECT_TRUE(banner->Visible);
  EXPECT_TRUE(banner->Loaded);
  EXPECT_EQ(banner->Position, BannerPosition::TopCenter);

  sdk.ClickBanner(BANNER);
  // The refresh interval is 30 seconds, so one reload arrives during this wait. Refreshes counts
  // the first load as well, hence 2.
  Advance(30);
  EXPECT_EQ(Take(), (std::vector<std::string>{"clicked:banner-unit", "loaded:banner-unit"}));
  EXPECT_EQ(sdk.Banner(BANNER)->Refreshes, 2);
  sdk.HideBanner(BANNER);
  EXPECT_FALSE(sdk.Banner(BANNER)->Visible);
  sdk.ClickBanner(BANNER);  // hidden: not clickable
  // One Update is enough to deliver a click, so an empty list afterwards means that it was
  // ignored.
  Advance(0.25);
  EXPECT_TRUE(calls.empty());
}

TEST(AdMediationDispatcherTest, TheWorldPumpsCallbacksOnRealTimeWhileGameTimeStands) {
  engine::World world;
  AdNetworkSettings s = Quick();
  AdMediation sdk(s);  // the world's real time
  bool initialised = false;
  sdk.OnSdkInitialized.Subscribe([&](const SdkConfiguration&) { initialised = true; });
  sdk.SetSdkKey(KEY);
  sdk.InitializeSdk();
  engine::Time::SetTimeScale(0);
  // 70 ticks of 1/64 second make about 1.09 seconds, just past the InitDelay of 1. Update isn't
  // called here, so the callback has to come from the world's tick, while the time scale of 0
  // holds game time at zero.
  for (int i = 0; i < 70; ++i) world.Tick(1.f / 64.f);
  EXPECT_TRUE(initialised);
  EXPECT_EQ(engine::Time::time(), 0.0);
}

TEST(AdMediationCurrentTest, TheYoungestLiveInstanceIsCurrent) {
  AdMediation outer;
  EXPECT_EQ(&AdMediation::Current(), &outer);
  {
    AdMediation inner;
    EXPECT_EQ(&AdMediation::Current(), &inner);
  }
  // The end of the block destroys inner, and outer takes the role back, so it isn't enough to
  // remember just the last instance created.
  EXPECT_EQ(&AdMediation::Current(), &outer);
}

}  // namespace admediationtest
