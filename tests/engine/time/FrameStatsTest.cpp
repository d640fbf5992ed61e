/*
 * Checks frame timing against a clock the tests move by hand, so durations are known without
 * waiting. A frame runs from BeginFrame to EndFrame, and the time a Scope is open goes to its
 * phase. The FrameStats object is a shared instance, so the fixture switches it on before each
 * test and off, emptied, afterwards.
 */
#include "engine/time/FrameStats.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

class FrameStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stats.SetEnabled(true);
    stats.SetClock([this] { return now; });
  }
  void TearDown() override {
    stats.SetEnabled(false);
    // The clock lambda holds this fixture's address, so it must be taken out before the fixture is
    // destroyed.
    stats.SetClock(nullptr);
    stats.Reset();
  }
  // A frame of `ms` milliseconds, of which `uiMs` in the UI.
  void TimedFrame(double ms, double uiMs = 0) {
    stats.BeginFrame();
    {
      FrameStats::Scope ui(FrameStats::Ui);
      now += uiMs / 1000;
    }
    // Time outside a scope counts as Simulation; TimedFrame(2, 1) gives 1 ms to Ui and 1 ms to
    // this part.
    now += (ms - uiMs) / 1000;
    stats.EndFrame();
  }

  FrameStats& stats = FrameStats::Instance();
  double now = 100;
};

TEST_F(FrameStatsTest, PercentilesFollowTheFrameTimesWithinABin) {
  for (int i = 1; i <= 100; ++i) TimedFrame(double(i));  // 1 .. 100 ms
  EXPECT_EQ(stats.frames(), 100u);
  for (auto [p, ms] : {std::pair{0.5, 50.0}, {0.95, 95.0}, {0.99, 99.0}, {1.0, 100.0}})
    EXPECT_NEAR(stats.Percentile(p) * 1000, ms, ms * 0.011) << p;
}

TEST_F(FrameStatsTest, SlowestFramesKeepTheirPhasesAndInnerScopesCountOnce) {
  for (int i = 0; i < 50; ++i) TimedFrame(2, 1);
  stats.BeginFrame();
  {
    FrameStats::Scope render(FrameStats::Render);
    now += 0.004;
    {
      // While this scope is open Render stops counting, so Render gets 4 + 1 = 5 ms and Ui 3 ms.
      // With 10 ms of Swap and 2 ms outside scopes the frame adds up to 20 ms.
      FrameStats::Scope ui(FrameStats::Ui);  // the UI geometry the renderer asks for
      now += 0.003;
    }
    now += 0.001;
  }
  {
    FrameStats::Scope swap(FrameStats::Swap);
    now += 0.010;
  }
  now += 0.002;
  stats.EndFrame();

  ASSERT_EQ(stats.slowest().size(), FrameStats::SLOWEST);
  const FrameStats::Frame& worst = stats.slowest().front();
  EXPECT_EQ(worst.index, 51u);
  EXPECT_NEAR(worst.seconds, 0.020, 1e-9);
  EXPECT_NEAR(worst.phases[FrameStats::Render], 0.005, 1e-9);
  EXPECT_NEAR(worst.phases[FrameStats::Ui], 0.003, 1e-9);
  EXPECT_NEAR(worst.phases[FrameStats::Swap], 0.010, 1e-9);
  EXPECT_NEAR(worst.phases[FrameStats::Simulation], 0.002, 1e-9);
  EXPECT_NEAR(stats.slowest().back().phases[FrameStats::Ui], 0.001, 1e-9);

  const auto report = nlohmann::json::parse(stats.Report());
  EXPECT_EQ(report["frames"], 51);
  EXPECT_NEAR(report["median_ms"].get<double>(), 2.0, 0.03);
  EXPECT_EQ(report["slowest"][0]["frame"], 51);
  EXPECT_NEAR(report["slowest"][0]["swap_ms"].get<double>(), 10.0, 1e-6);
}

TEST_F(FrameStatsTest, OffOrOutsideAFrameNothingIsCounted) {
  {
    FrameStats::Scope stray(FrameStats::Ui);  // before any frame
    now += 1;
  }
  stats.SetEnabled(false);
  TimedFrame(5);
  EXPECT_EQ(stats.frames(), 0u);
  EXPECT_EQ(stats.Percentile(0.5), 0);
  EXPECT_EQ(nlohmann::json::parse(stats.Report())["slowest"].size(), 0u);
}

}  // namespace
}  // namespace engine
