// The analytics service stand-ins: what each call leaves in its service's file, when the
// app-events SDK completes its initialisation, and the settings file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/object/World.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/TempDir.h"
#include "engine/sdk/AnalyticsJournal.h"
#include "engine/sdk/AnalyticsSdkSettings.h"
#include "engine/sdk/AppEventsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/MobileAnalyticsSdk.h"
#include "support/LogCapture.h"

namespace analyticssdktest {

using engine::AnalyticsJournal;
using nlohmann::ordered_json;

// Parses without exceptions: a malformed line becomes a discarded value in its place, so line
// counts stay right and a test can check is_discarded() itself.
std::vector<ordered_json> ParseLines(const std::string& text) {
  std::vector<ordered_json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(ordered_json::parse(line, nullptr, false));
  return lines;
}

// Reduces a journal to its call names so that a test can compare the whole sequence at once.
// Unlike ParseLines, this parse throws on a malformed line, which fails the test.
std::vector<std::string> Calls(const AnalyticsJournal& journal) {
  std::vector<std::string> calls;
  for (const std::string& line : journal.Lines()) calls.push_back(ordered_json::parse(line)["call"]);
  return calls;
}

// Journals created inside write under a temp data dir.
class JournalFileTest : public ::testing::Test {
 protected:
  JournalFileTest() {
    // The override has to come before BindDataDir, otherwise the journals would be bound to the
    // regular data dir.
    engine::DataDir::SetOverride(dir.path());
    AnalyticsJournal::BindDataDir();
  }
  ~JournalFileTest() override {
    // Both settings are static and would reach later tests. The destructor body runs before the
    // members are destroyed, so the journal lets go of the folder while the temp dir still exists.
    AnalyticsJournal::Bind("");
    engine::DataDir::SetOverride("");
  }
  std::string ServiceFile(const std::string& service) const {
    return dir.File(std::string(AnalyticsJournal::FOLDER) + "/" + service + AnalyticsJournal::EXTENSION);
  }

  testutil::TempDir dir;
};

// The file is read back while the SDK is still alive, so a line held in a buffer until destruction
// would fail here.
TEST_F(JournalFileTest, EveryCallIsOneCompleteLineInTheServiceFileAsSoonAsItReturns) {
  engine::MobileAnalyticsSdk sdk;
  EXPECT_EQ(sdk.Journal().Path(), ServiceFile("mobile_analytics"));

  sdk.ReportEvent("level_start", {{"level_number", std::int32_t(3)}, {"time", 65u}, {"name", std::string("L3")}});
  std::vector<ordered_json> lines = ParseLines(testutil::ReadFile(ServiceFile("mobile_analytics")));
  ASSERT_EQ(lines.size(), 1u) << "written before the SDK is flushed or destroyed";
  const ordered_json& line = lines[0];
  std::vector<std::string> keys;
  for (auto it = line.begin(); it != line.end(); ++it) keys.push_back(it.key());
  // ordered_json keeps keys as they appear in the text, which makes this a check of the written
  // order as well as of the names.
  EXPECT_EQ(keys, (std::vector<std::string>{"time", "service", "call", "name", "parameters"}));
  // A bound this large rules out a clock that counts seconds from the start of the run.
  EXPECT_GT(line["time"].get<double>(), 1.6e9);
  EXPECT_EQ(line["service"], "mobile_analytics");
  EXPECT_EQ(line["call"], "report_event");
  EXPECT_EQ(line["name"], "level_start");
  EXPECT_EQ(line["parameters"].dump(), R"({"level_number":3,"time":65,"name":"L3"})") << "in the order given";

  sdk.ReportEvent("rate_us", {});
  sdk.SendEventsBuffer();
  lines = ParseLines(testutil::ReadFile(ServiceFile("mobile_analytics")));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1]["parameters"], ordered_json::object());
  EXPECT_EQ(lines[2]["call"], "send_events_buffer");
  EXPECT_TRUE(lines[2]["name"].is_null());
  // Two reports were buffered, level_start and rate_us; the send does not count itself. Sending
  // empties the buffer but leaves the earlier lines in the file.
  EXPECT_EQ(lines[2]["parameters"]["events"], 2);
  EXPECT_EQ(sdk.BufferedEvents(), 0u);
}

TEST_F(JournalFileTest, ANewRunAppendsToTheFileAndBadTextStillMakesALine) {
  {
    // The scope ends the first SDK before the second one opens the same file. Two lines afterwards
    // mean the second neither truncated nor replaced it.
    engine::MobileAnalyticsSdk first;
    first.ReportEvent("a", {});
  }
  engine::MobileAnalyticsSdk second;
  second.ReportEvent(std::string("skin_\xff\xfe"), {{"skin_name", std::string("\xc3")}, {"f", 1.0f / 0.0f}});
  const std::vector<ordered_json> lines = ParseLines(testutil::ReadFile(ServiceFile("mobile_analytics")));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "a");
  ASSERT_FALSE(lines[1].is_discarded());
  // Each ill-formed byte becomes its own U+FFFD, encoded as ef bf bd, so the two bytes ff fe give
  // two replacement characters.
  EXPECT_EQ(lines[1]["name"], "skin_\xef\xbf\xbd\xef\xbf\xbd");
  EXPECT_TRUE(lines[1]["parameters"]["f"].is_null()) << "no JSON form for infinity";
}

TEST_F(JournalFileTest, AnUnwritablePlaceIsLoggedOnceAndTheCallsGoOn) {
  testutil::WriteFile(dir.File("blocked"), "a file where a dir should be");
  // Replaces the fixture's binding with the path of a regular file, under which no journal file
  // can be created. It must precede the SDK, which is then built against the blocked place.
  AnalyticsJournal::Bind(dir.File("blocked"));
  // Capturing starts before the SDK exists, so the warning is counted whether construction or the
  // first report raises it.
  testsupport::LogCapture log;
  engine::MobileAnalyticsSdk sdk;
  sdk.ReportEvent("a", {});
  sdk.ReportEvent("b", {});
  size_t warnings = 0;
  // Adds 1 for each matching line and 0 for others, so unrelated log output does not disturb the
  // count.
  for (const std::string& line : log.lines) warnings += line.find("AnalyticsJournal: cannot open") != std::string::npos;
  EXPECT_EQ(warnings, 1u);
}

class InMemoryJournalTest : public ::testing::Test {
 protected:
  // Tests on this fixture need no temp dir; they read calls back through the journal's Lines().
  InMemoryJournalTest() { AnalyticsJournal::Bind(""); }
};

TEST_F(InMemoryJournalTest, AppEventsInitialisationCompletesInALaterFrameAfterItsDelay) {
  engine::World world;
  engine::AppEventsSdk sdk(0.5f);
  int called = 0;
  sdk.Init([&] { ++called; });
  sdk.Init([&] { ++called; });  // joins the initialisation under way
  EXPECT_FALSE(sdk.IsInitialized());

  // Four ticks make 0.4 s, short of the 0.5 s delay, so neither callback may have run.
  for (int i = 0; i < 4; ++i) world.Tick(0.1f);
  EXPECT_FALSE(sdk.IsInitialized());
  EXPECT_EQ(called, 0);
  world.Tick(0.1f);
  // Five steps of 0.1f may add up to slightly under or over 0.5, so a sixth tick keeps the check
  // independent of float rounding.
  world.Tick(0.1f);
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_EQ(called, 2) << "each callback once";

  sdk.ActivateApp();
  sdk.LogAppEvent("level_start");
  // Both Init calls are journalled, but they share one init_complete because the second joined the
  // first.
  EXPECT_EQ(Calls(sdk.Journal()),
            (std::vector<std::string>{"init", "init", "init_complete", "activate_app", "log_app_event"}));
  EXPECT_EQ(ordered_json::parse(sdk.Journal().Lines().back())["parameters"], ordered_json::object());

  // Once initialised, a new Init calls back on the next frame without waiting the delay again.
  sdk.Init([&] { ++called; });
  // Even when already initialised, Init does not call back from inside itself while a world is
  // running. The 0.01 s tick that follows is far below the 0.5 s delay, which shows the delay is
  // not served again.
  EXPECT_EQ(called, 2);
  world.Tick(0.01f);
  EXPECT_EQ(called, 3);
}

// With no World there are no frames to wait for, so the 3 s delay is skipped and the callback runs
// inside Init.
TEST_F(InMemoryJournalTest, AppEventsInitialisationOutsideARunningWorldCompletesAtOnce) {
  engine::AppEventsSdk sdk(3.f);
  bool called = false;
  sdk.Init([&] { called = true; });
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_TRUE(called);
}

// The SDK is destroyed with its initialisation still pending. The later ticks would run the
// callback if the pending work were not dropped with its owner.
TEST_F(InMemoryJournalTest, AnSdkGoneBeforeItsInitialisationCompletesIsNeverCalledBack) {
  engine::World world;
  bool called = false;
  {
    engine::AppEventsSdk sdk(0.f);
    sdk.Init([&] { called = true; });
  }
  world.Tick(0.1f);
  world.Tick(0.1f);
  EXPECT_FALSE(called);
}

TEST_F(InMemoryJournalTest, AttributionKeyIsNeverWrittenInFull) {
  testsupport::LogCapture log;
  const std::string key = "hotfuse-attribution-secret";
  engine::AttributionSdk sdk;
  sdk.InitSdk(key);
  sdk.StartSdk();
  EXPECT_TRUE(sdk.IsStarted());
  ASSERT_EQ(Calls(sdk.Journal()), (std::vector<std::string>{"init", "start"}));
  const ordered_json init = ordered_json::parse(sdk.Journal().Lines()[0]);
  // The mask keeps the first four characters and the length, so a log reader can tell keys apart:
  // the 26-character key becomes "hotf...(26 chars)".
  EXPECT_EQ(init["parameters"]["dev_key"], "hotf...(26 chars)");
  EXPECT_EQ(init["parameters"]["conversion_listener"], false);
  // The searched word is the tail of the key, so any line holding the key in full would contain
  // it. The log is checked as well as the journal, since both are output.
  for (const std::string& line : sdk.Journal().Lines()) EXPECT_EQ(line.find("secret"), std::string::npos);
  for (const std::string& line : log.lines) EXPECT_EQ(line.find("secret"), std::string::npos);
  EXPECT_EQ(engine::AttributionSdk::MaskKey("short"), "...(5 chars)") << "a short key shows nothing of itself";
}

TEST_F(InMemoryJournalTest, AttributionWithoutAKeyNeverStarts) {
  testsupport::LogCapture log;
  engine::AttributionSdk sdk;
  sdk.InitSdk("");
  sdk.StartSdk();
  // A refused init leaves the SDK uninitialised, and StartSdk checks that state itself, so each of
  // the two calls logs its own message.
  EXPECT_FALSE(sdk.IsInitialized());
  EXPECT_FALSE(sdk.IsStarted());
  EXPECT_TRUE(log.Contains("AttributionSdk: no developer key"));
  EXPECT_TRUE(log.Contains("AttributionSdk: start before a successful init"));
}

TEST(AnalyticsSdkSettingsTest, FileContents) {
  struct Case {
    const char* text;  // nullptr: no file
    float delay;
    // A null here is a stricter demand than a text: the load must log nothing at all.
    const char* logged;
  };
  // An object without the member is silent, while an absent file is mentioned in the log. The
  // fourth text lacks its closing brace, so it counts as no object and its 2.5 is not used.
  const Case cases[] = {
      {nullptr, 0.f, "no "},
      {R"({"AppEventsInitDelay": 2.5})", 2.5f, nullptr},
      {R"({})", 0.f, nullptr},
      {R"({"AppEventsInitDelay": 2.5)", 0.f, "is not a JSON object"},
      {R"([1, 2])", 0.f, "is not a JSON object"},
      {R"({"AppEventsInitDelay": "soon"})", 0.f, "AppEventsInitDelay must be"},
      {R"({"AppEventsInitDelay": -1})", 0.f, "AppEventsInitDelay must be"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(no file)");
    // A fresh dir for each case keeps one case's file from being read by another.
    testutil::TempDir dir;
    const std::string path = dir.File(engine::AnalyticsSdkSettings::FILE_NAME);
    if (c.text) testutil::WriteFile(path, c.text);
    testsupport::LogCapture log;
    EXPECT_FLOAT_EQ(engine::AnalyticsSdkSettings::LoadFile(path).AppEventsInitDelay, c.delay);
    if (c.logged)
      EXPECT_TRUE(log.Contains(std::string("AnalyticsSdkSettings: ")) && log.Contains(c.logged));
    else
      EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  }
}

}  // namespace analyticssdktest
