/*
 * Checks when interstitials are shown during and between matches, and that the game stands still
 * while one is on screen. An explosion during a match starts a delayed attempt; when the delay is
 * over the rules are applied, and an ad that opens sets the time scale to 0 until it is closed,
 * fails or the arena is left. Between matches the restart itself asks for an ad and holds back the
 * reload until the ad is done. The tests raise the bomb and adapter events by hand, and the last
 * ones read the resulting reports from the journal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/analytics/AnalyticsManager.h"
#include "core/analytics/AppmetricaAnalyticsManager.h"
#include "core/analytics/VelmoIntegrationManager.h"
#include "engine/sdk/AnalyticsJournal.h"

#include "core/managers/ScenesManager.h"
#include "core/managers/SlowMotionManager.h"
#include "engine/time/Time.h"
#include "game/managers/SampleSceneInterstitialManager.h"
#include "support/FakeAds.h"
#include "support/MatchFixture.h"

namespace inmatchadstest {

using game::SampleSceneInterstitialManager;
using testsupport::FakeAdapter;

// A small match with an interstitial always ready, no pacing of the ads manager's own, and the
// game's rules at: 1 attempt, no first-session delay, 20 s into the match, 2 s after a blast.
class InterstitialTest : public ::testing::Test, public testsupport::MatchWorld {
 protected:
  InterstitialTest() : MatchWorld(3) {
    // Static like the time scale, and set before the ads manager is added. The destructor restores
    // both, since a test may end with time still stopped.
    testsupport::FakeAdsManager::ADAPTERS = 1;
    data->GameParams.MinAttemptsCountToShowAds = 1;
    data->GameParams.InterstialFirstSessionDelay = 0;
    data->GameParams.InterstialInMatchAfterStartMatchDelay = 20;
    data->GameParams.InterstitialInMatchAfterExplosionDelay = 2;
    data->GameParams.BombTime = 1000;  // only the test's own blasts
    player->God().SetRegistrationTime(START_TIME);
    ads = registry->AddManager<testsupport::FakeAdsManager>();
    registry->AddManager<core::SlowMotionManager>();
    registry->AddManager<core::ScenesManager>();
    interstitials = registry->AddManager<SampleSceneInterstitialManager>();
    world.Tick(kDt);
    Adapter().interstitialReady = true;
  }
  ~InterstitialTest() override {
    testsupport::FakeAdsManager::ADAPTERS = 2;
    engine::Time::SetTimeScale(1);
  }

  FakeAdapter& Adapter() { return ads->At(0); }
  // A match running for `seconds` of game time, with the characters standing still.
  void PlayFor(double seconds) {
    // Loading the arena again begins a new match, so a test may call this several times. The
    // player's own data carries over from one match to the next.
    LoadArena();
    StartAndRelease();
    Freeze();
    StepSeconds(seconds);
  }
  // Raises the event alone: no bomb goes off and nobody is hurt, so the characters alive are those
  // that the test left alive.
  void Blast() { bombs->BombExploded.Invoke(); }
  // The adapter raises this event when the ad is over, which is what lets time run again.
  void CloseAd() { Adapter().OnInterstitialShown.Invoke(); }

  testsupport::FakeAdsManager* ads = nullptr;
  SampleSceneInterstitialManager* interstitials = nullptr;
};

// 21 seconds put the blast past the 20 that the match must have lasted. The two steps then fall on
// either side of the 2-second delay, at 1.9 and at 2.1.
TEST_F(InterstitialTest, AnExplosionLateEnoughInTheMatchShowsAnAdAndStopsTimeUntilItCloses) {
  PlayFor(21);
  Blast();
  StepSeconds(1.9);
  EXPECT_EQ(Adapter().interstitialShows, 0);  // the attempt waits for the explosion delay
  StepSeconds(0.2);
  ASSERT_EQ(Adapter().interstitialShows, 1);
  EXPECT_EQ(engine::Time::timeScale(), 0.f);

  CloseAd();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(interstitials->IsShowing());
}

// A failure to display has to end the pause just as closing does, or the match would stay frozen
// with no ad to close.
TEST_F(InterstitialTest, AnAdThatCannotBeDisplayedLetsTheMatchGoOn) {
  PlayFor(21);
  Blast();
  StepSeconds(2.1);
  ASSERT_EQ(engine::Time::timeScale(), 0.f);
  Adapter().OnInterstitialFailedToDisplay.Invoke();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(interstitials->IsShowing());
}

// The order of the cases matters, because attempts add up over them. The second case runs on the
// player's second attempt, below the required 3; one place further down it would be the third and
// the rule would let the ad through.
TEST_F(InterstitialTest, TheInMatchRulesTurnAttemptsAway) {
  struct Case {
    const char* what;
    double playFor;
    int minAttempts;
    bool bombOnPlayer, playerOut, oneBotLeft;
    bool shown;
  } cases[] = {
      {"early in the match", 5, 1, false, false, false, false},
      {"too few attempts", 21, 3, false, false, false, false},
      {"player holds the bomb", 21, 1, true, false, false, false},
      {"player is out", 21, 1, false, true, false, false},
      {"player and one bot left", 21, 1, false, false, true, true},
  };
  for (const Case& c : cases) {
    data->GameParams.MinAttemptsCountToShowAds = c.minAttempts;
    Adapter().interstitialShows = 0;
    PlayFor(c.playFor);
    if (c.playerOut) director->UserCharacter()->Kill(false);
    if (c.oneBotLeft) {
      // Two of the three bots go, which leaves the player and one bot. The match is still running,
      // so the ad is allowed.
      Bot(0)->Kill(false);
      Bot(0)->Kill(false);
    }
    Blast();
    StepSeconds(1);
    // The bomb reaches the player one second after the blast, halfway through the delay. The ad is
    // still refused, so the rule looks at who holds the bomb when the delay ends and not at the
    // moment of the explosion.
    if (c.bombOnPlayer) bombs->AttachTo(director->UserCharacter(), false);  // passed on meanwhile
    StepSeconds(1.1);
    EXPECT_EQ(Adapter().interstitialShows, c.shown ? 1 : 0) << c.what;
    // Closing starts time again; left open, the ad would keep the game stopped.
    if (c.shown) CloseAd();
  }
}

TEST_F(InterstitialTest, SeveralExplosionsShowOneAdWhileItIsOnScreen) {
  PlayFor(21);
  Blast();
  Blast();
  StepSeconds(2.1);
  engine::Time::SetTimeScale(1);  // let the second attempt come due while the first ad shows
  StepSeconds(0.1);
  EXPECT_EQ(Adapter().interstitialShows, 1);
}

TEST_F(InterstitialTest, LeavingTheArenaCancelsAPendingAttemptAndRestoresTime) {
  PlayFor(21);
  Blast();
  StepSeconds(2.1);
  ASSERT_EQ(engine::Time::timeScale(), 0.f);
  Blast();  // a second attempt pending
  // The first ad is never closed, so it is leaving the arena that brings the time scale back to 1.
  // The three seconds after it are longer than the 2-second delay and would bring out the second
  // attempt if it were still pending.
  world.LoadSceneNow("Empty");
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  StepSeconds(3);
  EXPECT_EQ(Adapter().interstitialShows, 1);
}

TEST_F(InterstitialTest, TheRestartWaitsForTheBetweenMatchAdOrGoesOnWhenItFails) {
  // One second of play is far below the 20 required during a match, so that rule does not apply to
  // the ad between matches.
  PlayFor(1);
  director->RestartScene();
  ASSERT_EQ(Adapter().interstitialShows, 1);
  StepSeconds(2);
  EXPECT_TRUE(director->IsInited());
  EXPECT_TRUE(director->IsMatchStarted());  // still the same arena: no reload yet
  CloseAd();
  StepSeconds(2);
  EXPECT_FALSE(director->IsMatchStarted());  // a fresh arena

  // The second round ends in a failed ad. The restart must go ahead then as well, or the player
  // would be stuck in the finished arena.
  StartAndRelease();
  director->RestartScene();
  ASSERT_EQ(Adapter().interstitialShows, 2);
  Adapter().OnInterstitialFailedToDisplay.Invoke();
  StepSeconds(2);
  EXPECT_FALSE(director->IsMatchStarted());
}

// This is the first attempt and 3 are required, so no ad is asked to show and the reload does not
// wait for one.
TEST_F(InterstitialTest, BetweenMatchesTooFewAttemptsRestartAtOnce) {
  data->GameParams.MinAttemptsCountToShowAds = 3;
  PlayFor(1);
  director->RestartScene();
  StepSeconds(2);
  EXPECT_EQ(Adapter().interstitialShows, 0);
  EXPECT_FALSE(director->IsMatchStarted());
}

// What the publisher hears of interstitials: "result placement" per report.
class InterstitialReportsTest : public InterstitialTest {
 protected:
  InterstitialReportsTest() {
    engine::AnalyticsJournal::Bind("");
    analytics = registry->AddManager<core::AnalyticsManager>();
    registry->AddManager<core::VelmoIntegrationManager>();
  }
  // Keeps the journal's order, so the tests can compare the whole sequence and not just which
  // reports occur.
  std::vector<std::string> Reports() const {
    std::vector<std::string> out;
    for (const std::string& line : analytics->GetComponent<core::AppmetricaAnalyticsManager>()->Sdk().Journal().Lines()) {
      const auto json = nlohmann::ordered_json::parse(line);
      const auto& p = json["parameters"];
      if (json["call"] == "report_event" && p.contains("ad_type") && p["ad_type"] == "interstitial")
        out.push_back(p["result"].get<std::string>() + " " + p["placement"].get<std::string>());
    }
    return out;
  }
  core::AnalyticsManager* analytics = nullptr;
};

// An ad after an explosion is reported as "level" and one at a restart as "pre_level", each with
// the same three steps.
TEST_F(InterstitialReportsTest, InMatchAndBetweenMatchAdsAreReportedUnderTheirPlacements) {
  PlayFor(21);
  Blast();
  StepSeconds(2.1);
  CloseAd();
  director->RestartScene();  // the interval since the in-match ad is 0: allowed
  // Withdrawn once the ad is up, which shows that its watched report does not depend on another ad
  // being ready.
  Adapter().interstitialReady = false;
  CloseAd();
  EXPECT_EQ(Reports(), (std::vector<std::string>{"success level", "start level", "watched level", "success pre_level",
                                                 "start pre_level", "watched pre_level"}));
}

// The attempt still runs its course and is reported, but with no ad to wait for the time scale has
// to stay at 1.
TEST_F(InterstitialReportsTest, AMissingAdIsReportedAndNothingStops) {
  Adapter().interstitialReady = false;
  PlayFor(21);
  Blast();
  StepSeconds(2.1);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(Reports(), std::vector<std::string>{"not_available level"});
}

}  // namespace inmatchadstest
