// The fan-out to the three analytics backends and what each tells its service.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "core/analytics/AnalyticsProgressionEvent.h"
#include "core/analytics/AnalyticsFixture.h"
#include "support/LogCapture.h"

namespace analyticstest {

using core::AnalyticsEvent;
using core::AnalyticsParamTable;
using Strings = std::vector<std::string>;

class AnalyticsManagerTest : public AnalyticsFixture {
 protected:
  core::AnalyticsManager& Analytics() { return Get<core::AnalyticsManager>(); }
};

TEST_F(AnalyticsManagerTest, CreationAddsTheThreeBackendsInOrderAndInitialisesEach) {
  Boot();
  std::vector<std::string> types;
  // Dereferencing the pointer makes typeid report the backend's real class and not the interface.
  for (core::IBaseAnalyticsManager* m : Analytics().Managers()) types.push_back(core::GameManager::TypeName(typeid(*m)));
  EXPECT_EQ(types, (Strings{"core::FacebookAnalyticsManager", "core::AppsflyerAnalyticsManager",
                            "core::AppmetricaAnalyticsManager"}));
  // Checked before any frame has run, so these calls were made during creation itself.
  EXPECT_EQ(Calls(AppEvents()), (Strings{"init"}));
  EXPECT_EQ(Calls(Attribution()), (Strings{"init", "start"}));
  EXPECT_TRUE(Calls(Mobile()).empty()) << "activated by its own configuration";

  // With no initialisation delay one frame completes the SDK, and the app is activated only after
  // that.
  Frames(1);
  EXPECT_EQ(Calls(AppEvents()), (Strings{"init", "init_complete", "activate_app"}));
}

TEST_F(AnalyticsManagerTest, AnEventReachesEveryServiceTheWayEachTakesIt) {
  Boot();
  Frames(2);
  // The attribution service has already written its start-up calls, so the check at the end
  // compares with this count and not with zero.
  const size_t attributionLines = Attribution().Lines().size();

  // The colons show the difference in naming: the app events service receives underscores, the
  // mobile one the name unchanged.
  Analytics().SendEvent(AnalyticsEvent("share:replay:completed"));
  // One value of each kind: signed, unsigned, float and text. 0.5 has an exact binary form, so it
  // is written without rounding digits.
  AnalyticsParamTable params;
  params.Add("level_number", std::int32_t(3)).Add("time", 65u).Add("ratio", 0.5f).Add("level_name", std::string("L3"));
  Analytics().SendEvent(AnalyticsEvent("level_finish", params));

  EXPECT_EQ(Calls(AppEvents()), (Strings{"init", "init_complete", "activate_app", "log_app_event share_replay_completed",
                                         "log_app_event level_finish"}));
  // Even level_finish, which was sent with a table, arrives here without parameters.
  for (const auto& line : Lines(AppEvents()))
    if (line["call"] == "log_app_event") {
      EXPECT_EQ(line["parameters"], nlohmann::ordered_json::object());
    }
  EXPECT_EQ(Calls(Mobile()), (Strings{"report_event share:replay:completed", "send_events_buffer",
                                      "report_event level_finish", "send_events_buffer"}));
  // Each event takes two lines, a report and a buffer flush, so the reports are at 0 and 2.
  const auto mobile = Lines(Mobile());
  EXPECT_EQ(mobile[0]["parameters"], nlohmann::ordered_json::object()) << "no table: an empty dictionary";
  // Comparing text also fixes the order of the parameters, which must stay the order in which they
  // were added.
  EXPECT_EQ(mobile[2]["parameters"].dump(), R"({"level_number":3,"time":65,"ratio":0.5,"level_name":"L3"})");
  EXPECT_EQ(Attribution().Lines().size(), attributionLines) << "reports none of the game's events";
}

TEST_F(AnalyticsManagerTest, RegistrationAndTutorialReachOnlyTheAppEventsServiceByTheirOwnNames) {
  Boot();
  Frames(2);
  Analytics().SendRegistrationCompleted();
  Analytics().SendTutorialCompleted();
  // Sent last, so a backend that did report it would push it into the two final entries read
  // below.
  Analytics().SendProgressionEvent(core::AnalyticsProgressionEvent("stage_1"));
  const Strings calls = Calls(AppEvents());
  EXPECT_EQ(Strings(calls.end() - 2, calls.end()),
            (Strings{"log_app_event fb_mobile_complete_registration", "log_app_event fb_mobile_tutorial_completion"}));
  EXPECT_TRUE(Calls(Mobile()).empty()) << "no backend reports progression events";
}

TEST_F(AnalyticsManagerTest, SendsBeforeTheAppEventsSdkIsReadyAreLoggedOnceItIsInTheOrderSent) {
  // The SDK needs half a second. The ten frames of 0.02 below come to 0.2 seconds, so all three
  // sends fall before it is ready.
  Boot({.appEventsInitDelay = 0.5f});
  auto& facebook = Backend<core::FacebookAnalyticsManager>();
  Analytics().SendEvent(AnalyticsEvent("level_start"));
  Analytics().SendRegistrationCompleted();
  Frames(10, 0.02f);
  Analytics().SendEvent(AnalyticsEvent("video_ads_available"));
  EXPECT_EQ(facebook.Waiting(), 3u);
  EXPECT_EQ(Calls(AppEvents()), (Strings{"init"}));
  // Two events with two lines each; the registration in between does not reach this service.
  EXPECT_EQ(Calls(Mobile()).size(), 4u) << "the other services are not held back";

  // A send made in the very frame the SDK completes still comes after the ones held back.
  bool sentInCompletionFrame = false;
  // The system watches for the first update that sees the SDK ready and sends once from within it.
  // Sent directly, this event would overtake the three still waiting.
  const int system = world->AddSystem(engine::FramePhase::Update, [&] {
    if (facebook.Sdk().IsInitialized() && !sentInCompletionFrame) {
      sentInCompletionFrame = true;
      Analytics().SendEvent(AnalyticsEvent("rate:us"));
    }
  });
  Frames(30, 0.02f);
  // The system refers to locals of this test while the world outlives the test body, so it has to
  // be removed here.
  world->RemoveSystem(system);
  // Without this check, a system that never saw the completion would show up only as a confusing
  // difference in the list below.
  ASSERT_TRUE(sentInCompletionFrame);
  EXPECT_EQ(Calls(AppEvents()),
            (Strings{"init", "init_complete", "activate_app", "log_app_event level_start",
                     "log_app_event fb_mobile_complete_registration", "log_app_event video_ads_available",
                     "log_app_event rate_us"}));
  EXPECT_EQ(facebook.Waiting(), 0u);
}

TEST_F(AnalyticsManagerTest, EveryResumeActivatesTheAppAgainAndAPauseDoesNothing) {
  Boot();
  Frames(2);
  world->SetApplicationPaused(true);
  EXPECT_EQ(Calls(AppEvents()), (Strings{"init", "init_complete", "activate_app"}));
  // The activation is expected at once, inside the resume, as no frame follows it.
  world->SetApplicationPaused(false);
  EXPECT_EQ(Calls(AppEvents()), (Strings{"init", "init_complete", "activate_app", "activate_app"}));
}

TEST_F(AnalyticsManagerTest, AResumeBeforeTheSdkIsReadyJoinsItsInitialisation) {
  Boot({.appEventsInitDelay = 0.2f});
  world->SetApplicationPaused(true);
  world->SetApplicationPaused(false);
  Frames(20, 0.02f);
  // The resume finds the SDK not ready and calls init again. Both calls then share one completion,
  // and each brings its own activation, hence two at the end.
  EXPECT_EQ(Calls(AppEvents()), (Strings{"init", "init", "init_complete", "activate_app", "activate_app"}));
}

TEST_F(AnalyticsManagerTest, AttributionStartsAfterTheAdsManagerOnlyWhenTheDesignerDataSaysSo) {
  struct Case {
    const char* what;
    AnalyticsSetup setup;
    bool startsAtCreation;
  };
  const Case cases[] = {
      {"wait, ads not ready", {.adsInitialized = false, .waitForAds = true}, false},
      {"wait, ads ready", {.adsInitialized = true, .waitForAds = true}, true},
      {"no wait", {.adsInitialized = false, .waitForAds = false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case boots a new world, so the references below are fetched again every time.
    Boot(c.setup);
    auto& attribution = Backend<core::AppsflyerAnalyticsManager>();
    EXPECT_EQ(attribution.Sdk().IsStarted(), c.startsAtCreation);
    EXPECT_EQ(attribution.WaitingForAds(), !c.startsAtCreation);
    // Rules out a start that is merely delayed: in the waiting case only the ads manager's event
    // may trigger it.
    Frames(3);
    EXPECT_EQ(attribution.Sdk().IsStarted(), c.startsAtCreation) << "frames alone start nothing";

    Get<FakeAdsManager>().FinishInitialization();
    EXPECT_TRUE(attribution.Sdk().IsStarted());
    EXPECT_FALSE(attribution.WaitingForAds());
    // A second event must not start the service again. In the cases that started at creation, even
    // the first event has to change nothing.
    Get<FakeAdsManager>().OnInitialized.Invoke();
    EXPECT_EQ(Calls(Attribution()), (Strings{"init", "start"})) << "started once";
  }
}

TEST_F(AnalyticsManagerTest, WithNoAdsManagerToWaitForAttributionStartsAtOnce) {
  // Captured from before the boot, because the message is written while the managers are created.
  testsupport::LogCapture log;
  // The data asks for a wait that could never end without an ads manager, so the service starts
  // anyway and logs the reason.
  Boot({.withAds = false, .waitForAds = true});
  EXPECT_TRUE(Backend<core::AppsflyerAnalyticsManager>().Sdk().IsStarted());
  EXPECT_TRUE(log.Contains("AppsflyerAnalyticsManager: no ads manager to wait for"));
}

TEST_F(AnalyticsManagerTest, TheDeveloperKeyComesFromTheDesignerDataAndIsWrittenMasked) {
  Boot({.devKey = "designer-key-0123456789"});
  const auto init = Lines(Attribution()).at(0);
  // The mask keeps the first four characters and the length: "designer-key-0123456789" has 23
  // characters and becomes "desi...(23 chars)".
  EXPECT_EQ(init["parameters"]["dev_key"], "desi...(23 chars)");
  EXPECT_TRUE(Backend<core::AppsflyerAnalyticsManager>().Sdk().IsInitialized());
}

}  // namespace analyticstest
