/*
 * Feeds a stuck meter with made-up positions at a fixed time step and checks how many seconds it
 * counts as stuck and as trying. A table covers typical movements, each with a fresh meter, and a
 * second test checks that a pause breaks off a window before it fills.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/level/bots/BotStuckMeter.h"

namespace botstuckmetertest {

using engine::Vector3;
using game::BotStuckMeter;

constexpr float DT = 0.02f;

struct Case {
  const char* what;
  float seconds;
  std::function<Vector3(float t)> position;
  std::function<bool(float t)> trying;
  float stuck;      // expected stuck seconds
  float tolerance;  // one window either way where a window is cut
};

bool Always(float) { return true; }

TEST(BotStuckMeterTest, CountsOnlyWindowsOfTryingWithoutProgress) {
  const Case cases[] = {
      {"running freely", 5, [](float t) { return Vector3{5 * t, 0, 0}; }, Always, 0, 0},
      {"pushing into a wall", 5, [](float) { return Vector3{1, 0, 2}; }, Always, 5, 1},
      {"standing still on purpose", 5, [](float) { return Vector3{0.f}; }, [](float) { return false; }, 0, 0},
      {"jittering on the spot", 4, [](float t) { return Vector3{0.1f * std::sin(30 * t), 0, 0}; }, Always, 4, 1},
      {"circling a corner", 4,
       [](float t) { return Vector3{0.2f * std::cos(8 * t), 0, 0.2f * std::sin(8 * t)}; }, Always, 4, 1},
      {"creeping slower than the threshold", 4, [](float t) { return Vector3{0.3f * t, 0, 0}; }, Always, 4, 1},
      {"falling straight down while steering", 3, [](float t) { return Vector3{0, -5 * t, 0}; }, Always, 3, 1},
      {"stuck pushes broken by pauses shorter than a window", 6, [](float) { return Vector3{0.f}; },
       [](float t) { return std::fmod(t, 1.5f) < 0.8f; }, 0, 0},
  };
  for (const Case& c : cases) {
    BotStuckMeter meter;
    // Rounded, so that 5 / 0.02 gives 250 steps even if the float quotient lands just below.
    const int steps = int(std::lround(c.seconds / DT));
    for (int i = 1; i <= steps; ++i) {
      const float t = float(i) * DT;
      meter.Step(c.position(t), c.trying(t), DT);
    }
    // The extra 0.001 absorbs summed rounding, which matters where the tolerance is 0.
    EXPECT_NEAR(meter.StuckTime(), c.stuck, c.tolerance + 1e-3f) << c.what;
    EXPECT_LE(meter.StuckTime(), meter.TryingTime() + 1e-4f) << c.what;
  }
}

TEST(BotStuckMeterTest, PauseStartsANewWindow) {
  BotStuckMeter meter;
  // Half a window pushing, a pause that moves the bot elsewhere, then half a window pushing again:
  // no window ever filled.
  for (int i = 0; i < 25; ++i) meter.Step({0, 0, 0}, true, DT);
  meter.Step({3, 0, 0}, false, DT);
  for (int i = 0; i < 25; ++i) meter.Step({3, 0, 0}, true, DT);
  EXPECT_EQ(meter.StuckTime(), 0.f);
  // The pause adds nothing: 2 x 25 steps of 0.02 make the full second.
  EXPECT_NEAR(meter.TryingTime(), 1.f, 1e-4f);
}

}  // namespace botstuckmetertest
