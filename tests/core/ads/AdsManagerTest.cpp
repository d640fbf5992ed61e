/*
 * Drives the ads manager with fake adapters and checks its pacing, its choice of adapter, the
 * disabled flag, the combined readiness and the relayed events. Tests boot through BootFake, which
 * writes the pacing values into the static data and then creates the manager. From there they
 * raise an adapter's flags or invoke its events directly, and read the outcome from the manager's
 * answers and the adapter's counters. Time is the fixture's wall value in seconds, moved by hand,
 * so no test here has to wait for frames.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "support/FakeAds.h"
#include "core/ads/AdsManager.h"
#include "core/ads/BaseAdsManager.h"

namespace adstest {

using testsupport::FakeAdapter;
using testsupport::FakeAdsManager;

class AdsManagerTest : public AdsFixture {
 protected:
  // ADAPTERS is static and outlives a test. Restoring it in the destructor keeps a changed count
  // from reaching the next test, even when an assertion ends this one early.
  ~AdsManagerTest() override { FakeAdsManager::ADAPTERS = 2; }
  // The values are written before Boot so the manager starts with them. The defaults mean no
  // pacing: a ready interstitial may be shown at once. It writes through staticData, so a test
  // that boots more than once puts a fresh container there before the next call.
  FakeAdsManager* BootFake(std::uint32_t sessionDelay = 0, std::uint32_t interval = 0, bool resetOnRewarded = false) {
    staticData->AdsParams.InterstitialStartSessionDelay = sessionDelay;
    staticData->AdsParams.InterstitialInterval = interval;
    staticData->AdsParams.ResetInterstitialShowTimeOnRewarded = resetOnRewarded;
    return Boot<FakeAdsManager>();
  }
};

// Each case is a small timeline replayed against a new manager. Every Ask checks both the request
// and the show question, which must agree because an ad is always ready here.
TEST_F(AdsManagerTest, PacingFollowsSessionDelayIntervalAndRewardedReset) {
  enum class Act { Ask, InterstitialClosed, RewardEarned, RewardedDismissed };
  struct Step {
    std::uint32_t at;  // seconds after the manager was created
    Act act;
    bool allowed = false;  // Ask only
  };
  struct Case {
    const char* name;
    std::uint32_t sessionDelay, interval;
    bool resetOnRewarded;
    std::vector<Step> steps;
  };
  // The largest 32-bit value makes a plain sum wrap. A close at 5'000'005 plus this interval would
  // give 5'000'004, which is already past at 5'000'006, and the ad would wrongly be allowed.
  constexpr std::uint32_t NEVER = std::numeric_limits<std::uint32_t>::max();
  const std::vector<Case> cases = {
      {"session delay alone limits the first one", 60, 30, false,
       {{0, Act::Ask, false}, {59, Act::Ask, false}, {60, Act::Ask, true}}},
      {"interval after a close, allowed at exactly its end", 0, 30, false,
       {{10, Act::Ask, true}, {10, Act::InterstitialClosed}, {39, Act::Ask, false}, {40, Act::Ask, true}}},
      {"a reward restarts the interval when so set", 0, 30, true,
       {{100, Act::RewardEarned}, {129, Act::Ask, false}, {130, Act::Ask, true}}},
      {"a dismissed rewarded ad does not", 0, 30, true, {{100, Act::RewardedDismissed}, {101, Act::Ask, true}}},
      {"a reward does nothing when not set", 0, 30, false, {{100, Act::RewardEarned}, {101, Act::Ask, true}}},
      {"a huge interval never wraps round to now", 0, NEVER, false,
       {{5, Act::InterstitialClosed}, {6, Act::Ask, false}, {1'000'000, Act::Ask, false}}},
      {"a huge session delay never wraps round to now", NEVER, 0, false, {{1'000'000, Act::Ask, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A world, static data and clock per case keep one timeline's closes and rewards out of the
    // next.
    engine::World own;
    staticData = std::make_unique<core::StaticDataContainer>();
    wall = 5'000'000;
    FakeAdsManager* m = BootFake(c.sessionDelay, c.interval, c.resetOnRewarded);
    // With an ad ready, pacing is the only thing left that can refuse an Ask.
    m->At(0).interstitialReady = true;
    const std::uint32_t start = wall;
    for (const Step& s : c.steps) {
      // Set from the start, not added up, so step times are absolute and two steps may share a
      // second: in the second case the Ask at +10 passes, and the close follows at the same +10.
      wall = start + s.at;
      switch (s.act) {
        case Act::Ask:
          EXPECT_EQ(m->CanRequestInterstitial(), s.allowed) << "at +" << s.at;
          EXPECT_EQ(m->CanShowInterstitial(), s.allowed) << "at +" << s.at;
          break;
        // This event marks the close for pacing. Fired at +10 with an interval of 30, it refuses
        // +39 and allows +40.
        case Act::InterstitialClosed: m->At(0).OnInterstitialShown.Invoke(); break;
        case Act::RewardEarned: m->At(0).OnRewardedShown.Invoke(); break;
        case Act::RewardedDismissed: m->At(0).OnRewardedDismissed.Invoke(); break;
      }
    }
  }
}

// Adapters are asked in order, so the test first makes only the second one ready and then the
// first as well.
TEST_F(AdsManagerTest, ShowsGoToTheFirstAdapterThatCanAndNeedAReadyOne) {
  FakeAdsManager* m = BootFake();
  FakeAdapter& first = m->At(0);
  FakeAdapter& second = m->At(1);
  EXPECT_EQ(first.inits, 1);
  EXPECT_EQ(second.inits, 1);

  // Nothing ready: every Show is false and calls nothing.
  EXPECT_FALSE(m->CanShowInterstitial());
  EXPECT_FALSE(m->ShowInterstitial());
  EXPECT_FALSE(m->CanShowRewarded());
  EXPECT_FALSE(m->ShowRewarded());
  EXPECT_FALSE(m->ShowBanner(core::BannerPlacementType::Bottom));
  EXPECT_EQ(first.interstitialShows + second.interstitialShows + first.rewardedShows + second.rewardedShows, 0);
  EXPECT_TRUE(first.bannerShows.empty() && second.bannerShows.empty());

  // The first adapter is still not ready, so the manager has to pass over it instead of giving up.
  second.interstitialReady = second.rewardedReady = second.bannerAvailable = true;
  EXPECT_TRUE(m->ShowInterstitial());
  EXPECT_TRUE(m->ShowRewarded());
  EXPECT_TRUE(m->ShowBanner(core::BannerPlacementType::Top));
  EXPECT_EQ(second.interstitialShows, 1);
  EXPECT_EQ(second.rewardedShows, 1);
  EXPECT_EQ(second.bannerShows, std::vector<core::BannerPlacementType>{core::BannerPlacementType::Top});

  // Now both are ready and the first wins. The second's interstitial count staying at 1 shows that
  // a show goes to one adapter, not to both.
  first.interstitialReady = first.rewardedReady = true;
  EXPECT_TRUE(m->ShowInterstitial());
  EXPECT_TRUE(m->ShowRewarded());
  EXPECT_EQ(first.interstitialShows, 1);
  EXPECT_EQ(first.rewardedShows, 1);
  EXPECT_EQ(second.interstitialShows, 1);

  // Hiding goes to every adapter, including the first, which never showed a banner.
  m->HideBanners();
  EXPECT_EQ(first.bannerHides, 1);
  EXPECT_EQ(second.bannerHides, 1);
}

TEST_F(AdsManagerTest, DisabledFlagStopsInterstitialsAndBannersButNotRewarded) {
  FakeAdsManager* m = BootFake();
  FakeAdapter& adapter = m->At(0);
  // Everything is ready, so each refusal below can come only from the flag.
  adapter.interstitialReady = adapter.rewardedReady = adapter.bannerAvailable = true;
  int changes = 0;
  m->OnInterstitialDisabledChanged.Subscribe([&] { ++changes; });

  m->SetInterstitialDisabled(false);  // the present value
  EXPECT_EQ(changes, 0);
  // Raising the flag does two things at once: it fires the change event and hides the banners,
  // with no later call needed.
  m->SetInterstitialDisabled(true);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(adapter.bannerHides, 1);  // hidden the moment the flag rises
  EXPECT_FALSE(m->CanRequestInterstitial());
  EXPECT_FALSE(m->CanShowInterstitial());
  EXPECT_FALSE(m->ShowInterstitial());
  EXPECT_FALSE(m->CanShowBanner(core::BannerPlacementType::Bottom));
  EXPECT_FALSE(m->ShowBanner(core::BannerPlacementType::Bottom));
  EXPECT_TRUE(m->CanShowRewarded());
  EXPECT_EQ(adapter.interstitialShows, 0);
  EXPECT_TRUE(adapter.bannerShows.empty());

  // Repeating the present value is silent. Lowering the flag fires the event again but leaves the
  // hide count at 1, and the refused formats become available without a new boot.
  m->SetInterstitialDisabled(true);
  EXPECT_EQ(changes, 1);
  m->SetInterstitialDisabled(false);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(adapter.bannerHides, 1);
  EXPECT_TRUE(m->CanShowInterstitial());
  EXPECT_TRUE(m->CanShowBanner(core::BannerPlacementType::Bottom));
}

// The manager's flags need all adapters, while the load events are passed on from each one.
TEST_F(AdsManagerTest, ReadinessNeedsEveryAdapterAndEachFlagRisesOnce) {
  {
    // With no adapters there is nothing to wait for, so the manager is initialized at once. The
    // inner scope ends this world before the second boot.
    engine::World own;
    FakeAdsManager::ADAPTERS = 0;
    EXPECT_TRUE(BootFake()->Initialized());
  }
  staticData = std::make_unique<core::StaticDataContainer>();
  FakeAdsManager::ADAPTERS = 2;
  FakeAdsManager* m = BootFake();
  int initialized = 0, bannerLoaded = 0;
  m->OnInitialized.Subscribe([&] { ++initialized; });
  m->OnBannerLoaded.Subscribe([&] { ++bannerLoaded; });

  // One of two adapters is not enough: OnInitialized fires only when the last one reports, so the
  // count goes from 0 to 1 at the second adapter.
  m->At(0).SetInitialized(true);
  m->At(0).SetInitialized(true);  // latched: no second event
  EXPECT_FALSE(m->Initialized());
  EXPECT_EQ(initialized, 0);
  m->At(1).SetInitialized(false);  // never lowers or fires
  m->At(1).SetInitialized(true);
  EXPECT_TRUE(m->Initialized());
  EXPECT_EQ(initialized, 1);

  // The event and the flag differ on purpose here: the first adapter to load raises the count to 1
  // while BannerLoaded() stays false until both have loaded.
  m->At(1).SetBannerLoaded(true);
  EXPECT_FALSE(m->BannerLoaded());
  EXPECT_EQ(bannerLoaded, 1);  // relayed per adapter
  m->At(0).SetBannerLoaded(true);
  EXPECT_TRUE(m->BannerLoaded());
  EXPECT_EQ(bannerLoaded, 2);

  // Only one adapter has these formats loaded, so the combined answers stay false.
  m->At(0).SetInterstitialLoaded(true);
  m->At(0).SetRewardedLoaded(true);
  EXPECT_FALSE(m->InterstitialLoaded());
  EXPECT_FALSE(m->RewardedLoaded());
}

TEST_F(AdsManagerTest, EveryAdapterEventReachesTheManagersEventOfTheSameName) {
  using E = engine::Event<> core::BaseAdsManager::*;
  using M = engine::Event<> core::AdsManager::*;
  // Member pointers let one loop check every pairing; a new relayed event needs only a new row.
  struct Pair {
    const char* name;
    E from;
    M to;
  };
  const Pair pairs[] = {
      {"InterstitialShown", &core::BaseAdsManager::OnInterstitialShown, &core::AdsManager::OnInterstitialShown},
      {"InterstitialLoaded", &core::BaseAdsManager::OnInterstitialLoaded, &core::AdsManager::OnInterstitialLoaded},
      {"InterstitialClicked", &core::BaseAdsManager::OnInterstitialClicked, &core::AdsManager::OnInterstitialClicked},
      {"RewardedShown", &core::BaseAdsManager::OnRewardedShown, &core::AdsManager::OnRewardedShown},
      {"RewardedDismissed", &core::BaseAdsManager::OnRewardedDismissed, &core::AdsManager::OnRewardedDismissed},
      {"RewardedLoaded", &core::BaseAdsManager::OnRewardedLoaded, &core::AdsManager::OnRewardedLoaded},
      {"RewardedClicked", &core::BaseAdsManager::OnRewardedClicked, &core::AdsManager::OnRewardedClicked},
      {"BannerShown", &core::BaseAdsManager::OnBannerShown, &core::AdsManager::OnBannerShown},
      {"BannerLoaded", &core::BaseAdsManager::OnBannerLoaded, &core::AdsManager::OnBannerLoaded},
      {"BannerUpdated", &core::BaseAdsManager::OnBannerUpdated, &core::AdsManager::OnBannerUpdated},
      {"BannerClicked", &core::BaseAdsManager::OnBannerClicked, &core::AdsManager::OnBannerClicked},
      {"InterstitialFailedToDisplay", &core::BaseAdsManager::OnInterstitialFailedToDisplay,
       &core::AdsManager::OnInterstitialFailedToDisplay},
      {"RewardedFailedToDisplay", &core::BaseAdsManager::OnRewardedFailedToDisplay,
       &core::AdsManager::OnRewardedFailedToDisplay},
  };
  FakeAdsManager* m = BootFake();
  std::vector<std::string> heard;
  // All listeners are attached before anything fires, so an event relayed to the wrong target is
  // heard too.
  for (const Pair& p : pairs) (m->*p.to).Subscribe([&heard, name = p.name] { heard.push_back(name); });
  std::vector<std::string> expected;
  // Firing on the second adapter shows that the wiring is not limited to the first. Comparing the
  // whole list also catches a relay that is missing, doubled or crossed.
  for (const Pair& p : pairs) {
    (m->At(1).*p.from).Invoke();
    expected.push_back(p.name);
  }
  EXPECT_EQ(heard, expected);
}

}  // namespace adstest
