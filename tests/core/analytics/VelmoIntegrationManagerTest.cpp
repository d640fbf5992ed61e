// The publisher's vocabulary: each operation's event name and parameters (names, order and value
// types), the connectivity flag, level time net of pauses and the progress of a lost match.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/analytics/AnalyticsFixture.h"
#include "core/analytics/BaseAnalyticsManager.h"
#include "core/analytics/VelmoIntegrationManager.h"
#include "core/utils/TimeUtils.h"
#include "engine/platform/Network.h"

namespace analyticstest {

using core::AnalyticsEvent;
using core::AnalyticsParamTable;
using core::VelmoIntegrationManager;
using engine::NetworkReachability;

// Keeps every event exactly as the fan-out hands it over.
class RecordingBackend : public core::BaseAnalyticsManager {
 public:
  // push_back stores a copy, so a test can inspect the event after the reporting call has
  // returned.
  void SendEvent(const AnalyticsEvent& analyticsEvent) override { events.push_back(analyticsEvent); }
  std::vector<AnalyticsEvent> events;
};

// Add runs in list order, and Describe prints in table order, so the order written in a case
// counts. The literal picks the value type: 3 becomes an int and 42u a uint.
AnalyticsParamTable Params(std::initializer_list<std::pair<const char*, engine::AnalyticsValue>> entries) {
  AnalyticsParamTable table;
  for (const auto& [key, value] : entries) table.Add(key, value);
  return table;
}

// "name {key: int 3, key: uint 42, key: "text"}", types shown so that 1 and 1u differ.
std::string Describe(const std::string& name, const AnalyticsParamTable& params) {
  std::ostringstream out;
  out << name << " {";
  const char* separator = "";
  for (const auto& [key, value] : params) {
    out << separator << key << ": ";
    // The variant holds one alternative at a time, so one branch prints. The quotes keep the text
    // "1" apart from a number, and an alternative without a branch would leave nothing after its
    // key.
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::int32_t>) out << "int " << v;
          if constexpr (std::is_same_v<T, std::uint32_t>) out << "uint " << v;
          if constexpr (std::is_same_v<T, float>) out << "float " << v;
          if constexpr (std::is_same_v<T, std::string>) out << '"' << v << '"';
        },
        value);
    separator = ", ";
  }
  out << "}";
  return out.str();
}

class VelmoIntegrationManagerTest : public AnalyticsFixture {
 protected:
  // The clock, the reachability and the registration hook are set before Boot(), so they are in
  // place for whatever runs during start-up. The recorder is added last, after two frames, so the
  // events vector holds nothing sent before that.
  VelmoIntegrationManagerTest() {
    // The lambda reads now at each call, so a test moves time just by assigning to now.
    core::TimeUtils::SetClock([this] { return std::chrono::system_clock::time_point(std::chrono::seconds(now)); });
    engine::Network::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    AnalyticsRegistry::extra = [](core::GameManager& registry) { registry.AddManager<VelmoIntegrationManager>(); };
    Boot();
    Frames(2);
    recorder = Get<core::AnalyticsManager>().AddManager<RecordingBackend>();
  }
  // Both overrides are static state that would carry over into later tests, and the clock lambda
  // holds this, which would dangle once the fixture is gone.
  ~VelmoIntegrationManagerTest() override {
    core::TimeUtils::ResetClock();
    engine::Network::SetReachabilityOverride(std::nullopt);
  }

  VelmoIntegrationManager& Velmo() { return Get<VelmoIntegrationManager>(); }
  // The empty check keeps back() off an empty vector and makes a failed comparison readable.
  // Params is dereferenced unchecked, so the latest event has to carry parameters.
  std::string Last() const {
    return recorder->events.empty() ? "(none)"
                                    : Describe(recorder->events.back().Name, *recorder->events.back().Params);
  }
  // The pause goes in through the world, so the tests cover the path by which the manager learns
  // of it.
  void Pause(bool paused) { world->SetApplicationPaused(paused); }

  long long now = 1'700'000'000;
  RecordingBackend* recorder = nullptr;
};

TEST_F(VelmoIntegrationManagerTest, EveryOperationSendsItsEventWithItsParametersInOrder) {
  // The operation text is used just for the failure trace; call runs the operation, and name and
  // params give the event it has to send.
  struct Case {
    const char* operation;
    std::function<void(VelmoIntegrationManager&)> call;
    const char* name;
    AnalyticsParamTable params;
  };
  // The connection is 1 because the fixture sets the reachability to the local area network.
  const auto ad = [](const char* type, const char* placement, const char* result) {
    return Params({{"ad_type", type}, {"placement", placement}, {"result", result}, {"connection", 1}});
  };
  // Level indexes count from zero and are reported from one: LevelStart(2, ...) gives level_number
  // 3. The loop argument is raised likewise, 0 giving level_loop 1, while -1 leaves the parameter
  // out. The final flag of the long LevelStart and LevelComplete becomes previous_result, true
  // giving "win". Without a progress argument, the short LevelFail reports 0.
  const std::vector<Case> cases = {
      {"LevelStart long", [](auto& v) { v.LevelStart(2, 5, "Level3", false, 0, true); }, "level_start",
       Params({{"level_number", 3}, {"level_name", "Level3"}, {"level_count", 5}, {"level_random", 0},
               {"previous_result", "win"}, {"level_loop", 1}})},
      {"LevelStart long, random, no loop", [](auto& v) { v.LevelStart(12, 1, "Level1", true, -1, false); },
       "level_start",
       Params({{"level_number", 13}, {"level_name", "Level1"}, {"level_count", 1}, {"level_random", 1},
               {"previous_result", "lose"}})},
      {"LevelComplete long", [](auto& v) { v.LevelComplete(2, 5, "Level3", false, 0, false); }, "level_finish",
       Params({{"level_number", 3}, {"level_name", "Level3"}, {"level_count", 5}, {"level_random", 0},
               {"result", "win"}, {"time", 42u}, {"previous_result", "lose"}, {"progress", 100}, {"level_loop", 1}})},
      {"LevelFail long", [](auto& v) { v.LevelFail(2, 5, "Level3", true, 0, true, 70); }, "level_finish",
       Params({{"level_number", 3}, {"level_name", "Level3"}, {"level_count", 5}, {"level_random", 1},
               {"result", "lose"}, {"time", 42u}, {"previous_result", "win"}, {"progress", 70}, {"level_loop", 1}})},
      {"LevelStart short", [](auto& v) { v.LevelStart(4); }, "level_start", Params({{"level", 5}})},
      {"LevelFail short", [](auto& v) { v.LevelFail(4, "ninja"); }, "level_finish",
       Params({{"level", 5}, {"result", "lose"}, {"time", 42u}, {"skin_name", "ninja"}, {"progress", 0}})},
      {"LevelComplete short", [](auto& v) { v.LevelComplete(4, "ninja"); }, "level_finish",
       Params({{"level", 5}, {"result", "win"}, {"time", 42u}, {"skin_name", "ninja"}, {"progress", 100}})},
      {"InterstitialAvailable", [](auto& v) { v.InterstitialAvailable("level"); }, "video_ads_available",
       ad("interstitial", "level", "success")},
      {"InterstitialNotAvailable", [](auto& v) { v.InterstitialNotAvailable("pre_level"); }, "video_ads_available",
       ad("interstitial", "pre_level", "not_available")},
      {"InterstitialShow", [](auto& v) { v.InterstitialShow("pre_level"); }, "video_ads_started",
       ad("interstitial", "pre_level", "start")},
      {"InterstitialShown", [](auto& v) { v.InterstitialShown("level"); }, "video_ads_watch",
       ad("interstitial", "level", "watched")},
      {"InterstitialClicked", [](auto& v) { v.InterstitialClicked("level"); }, "video_ads_watch",
       ad("interstitial", "level", "clicked")},
      {"BannerShown", [](auto& v) { v.BannerShown(); }, "video_ads_watch", ad("banner", "pre_level", "watched")},
      {"RewardedAvailable", [](auto& v) { v.RewardedAvailable("shop"); }, "video_ads_available",
       ad("rewarded", "shop", "success")},
      {"RewardedNotAvailable", [](auto& v) { v.RewardedNotAvailable("result_window"); }, "video_ads_available",
       ad("rewarded", "result_window", "not_available")},
      {"RewardedShow", [](auto& v) { v.RewardedShow("Shield_booster"); }, "video_ads_started",
       ad("rewarded", "Shield_booster", "start")},
      {"RewardedShown", [](auto& v) { v.RewardedShown("rewarded_skin"); }, "video_ads_watch",
       ad("rewarded", "rewarded_skin", "watched")},
      {"RewardedClicked", [](auto& v) { v.RewardedClicked("shop"); }, "video_ads_watch",
       ad("rewarded", "shop", "clicked")},
      {"RateUsResult", [](auto& v) { v.RateUsResult("reopening", 4); }, "rate_us",
       Params({{"show_reason", "reopening"}, {"rate_result", 4}})},
      {"SkinUnlock", [](auto& v) { v.SkinUnlock("PetSkin", "cat", "rewarded"); }, "skin_unlock",
       Params({{"skin_type", "PetSkin"}, {"skin_name", "cat"}, {"unlock_type", "rewarded"}})},
  };
  std::vector<std::string> sent;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    // Each round starts a level and then moves the clock by 42 s, so a finishing operation has a
    // known start whatever the case before it did.
    now = 1'700'000'000;
    Velmo().LevelStart(0);  // finishes below report 42 s since this start
    now += 42;
    // Drops the level_start of the set-up, leaving the single event of the operation under test.
    recorder->events.clear();
    c.call(Velmo());
    ASSERT_EQ(recorder->events.size(), 1u);
    ASSERT_TRUE(recorder->events[0].Params.has_value());
    // Comparing the two descriptions checks name, parameter order, value types and values at once,
    // and a failure prints both in full.
    EXPECT_EQ(Last(), Describe(c.name, c.params));
    sent.push_back(c.name);
  }
  // The same reports reached the services through the fan-out.
  std::vector<std::string> reported;
  // The set-up of each round also reports a level_start that sent does not hold, so that name is
  // left out on both sides. The remaining names have to match in order.
  for (const auto& line : Lines(Mobile()))
    if (line["call"] == "report_event" && line["name"] != "level_start") reported.push_back(line["name"]);
  std::vector<std::string> expected;
  for (const std::string& name : sent)
    if (name != "level_start") expected.push_back(name);
  EXPECT_EQ(reported, expected);
}

TEST_F(VelmoIntegrationManagerTest, ConnectionIsTheReachabilityWhenEachAdEventIsBuilt) {
  // NotReachable comes first and again last, so a value remembered from an earlier event would
  // fail. Carrier data and local network both give 1.
  const std::pair<NetworkReachability, int> cases[] = {
      {NetworkReachability::NotReachable, 0},
      {NetworkReachability::ReachableViaCarrierDataNetwork, 1},
      {NetworkReachability::ReachableViaLocalAreaNetwork, 1},
      {NetworkReachability::NotReachable, 0},
  };
  for (const auto& [reachability, connection] : cases) {
    engine::Network::SetReachabilityOverride(reachability);
    Velmo().InterstitialNotAvailable("pre_level");
    EXPECT_EQ(Last(), Describe("video_ads_available", Params({{"ad_type", "interstitial"}, {"placement", "pre_level"},
                                                              {"result", "not_available"}, {"connection", connection}})));
  }
}

// A script of wall-clock moments: S level start, P pause, R resume, F finish (the time reported).
TEST_F(VelmoIntegrationManagerTest, LevelTimeIsNetOfThePausesSinceTheLevelStarted) {
  // A script pairs a step letter with its moment in seconds from the start of the case; time is
  // what the finish has to report.
  struct Case {
    const char* what;
    std::vector<std::pair<char, int>> script;
    std::uint32_t time;
  };
  // The time is finish minus start, less the paused part after the start. In the first case 95 -
  // (70 - 40) = 65. Where the pause spans the start, 25 - 10 = 15 s have passed and the pause
  // counts from 10 to 20, leaving 5. Negative spans count as 0: a start at 100 with a finish at 0
  // reports 0, and a pause from 150 to 120 takes nothing off the 60.
  const Case cases[] = {
      {"won after 95 s with a 30 s pause in the middle", {{'S', 0}, {'P', 40}, {'R', 70}, {'F', 95}}, 65},
      {"two pauses add up", {{'S', 0}, {'P', 10}, {'R', 20}, {'P', 30}, {'R', 35}, {'F', 50}}, 35},
      {"a new start forgets the pauses before it", {{'S', 0}, {'P', 10}, {'R', 20}, {'S', 30}, {'F', 40}}, 10},
      {"a pause spanning the start counts from the start", {{'P', 0}, {'S', 10}, {'R', 20}, {'F', 25}}, 5},
      {"a resume with no pause before it adds nothing", {{'S', 0}, {'R', 5}, {'F', 10}}, 10},
      {"a finish while paused leaves out the pause so far", {{'S', 0}, {'P', 10}, {'F', 30}}, 10},
      {"a clock set back reports 0", {{'S', 100}, {'F', 0}}, 0},
      {"a resume after the clock was set back adds nothing", {{'S', 100}, {'P', 150}, {'R', 120}, {'F', 160}}, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Moments are relative to origin because the cases share one manager and one clock that moves
    // on between them.
    const long long origin = now;
    for (const auto& [step, at] : c.script) {
      now = origin + at;
      switch (step) {
        case 'S': Velmo().LevelStart(0, 1, "Level1", false, 0, true); break;
        case 'P': Pause(true); break;
        case 'R': Pause(false); break;
        case 'F': Velmo().LevelComplete(0, 1, "Level1", false, 0, true); break;
      }
    }
    ASSERT_EQ(recorder->events.back().Name, "level_finish");
    // Find gives a pointer, checked before use so that an absent parameter fails the test instead
    // of being dereferenced.
    const auto* time = recorder->events.back().Params->Find("time");
    ASSERT_NE(time, nullptr);
    // std::get throws if the value is not an unsigned integer, so this line also checks the type.
    EXPECT_EQ(std::get<std::uint32_t>(*time), c.time);
    // The case that finishes while paused leaves the pause open, and this resume closes it before
    // the next script. The 1000 s step then puts the next origin past the latest moment used here,
    // 160.
    Pause(false);
    now = origin + 1000;
  }
}

TEST(VelmoFailProgressTest, RoundsHalfToEvenInSinglePrecisionWithinZeroToHundred) {
  struct Case {
    int living, bots, progress;
  };
  // Progress is the share of bots no longer living: 3 of 10 gives 70. Ties go to the even number,
  // so 5 of 8 (37.5) gives 38 but 7 of 8 (12.5) gives 12. With no bots the answer is 0.
  // Out-of-range counts are clamped: 12 of 10 would be -20 and gives 0, and -1 of 10 would be 110
  // and gives 100.
  const Case cases[] = {
      {3, 10, 70}, {5, 8, 38}, {7, 8, 12}, {1, 8, 88}, {3, 8, 62}, {0, 9, 100},
      {9, 9, 0},   {1, 3, 67}, {0, 0, 0},  {12, 10, 0}, {-1, 10, 100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VelmoIntegrationManager::FailProgress(c.living, c.bots), c.progress) << c.living << " of " << c.bots;
}

}  // namespace analyticstest
