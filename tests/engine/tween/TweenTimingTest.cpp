// When tweens run and what they write: sample points along the curves, delays, loops, game time
// against real time, and the order of the callbacks.
#include <string>
#include <vector>

#include "engine/tween/TweenFixture.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::Time;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;

class TweenTimingTest : public hf_test::TweenFixture {
 protected:
  // A float from `from` to `to` over `duration` seconds.
  Tween FloatTween(float to, float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, to, duration);
  }
  float value = 0;
};

TEST_F(TweenTimingTest, FloatFollowsItsEaseAtSamplePoints) {
  struct Case {
    Ease ease;
    float at;  // seconds into a 1 s tween from 0 to 10
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.25f, 2.5f},      {Ease::InQuad, 0.5f, 2.5f},        {Ease::OutQuad, 0.5f, 7.5f},
      {Ease::InOutQuad, 0.75f, 8.75f},  {Ease::InOutCubic, 0.25f, 0.625f}, {Ease::OutCubic, 0.5f, 8.75f},
      {Ease::InOutSine, 0.5f, 5.f},     {Ease::OutBack, 0.5f, 10.876975f}, {Ease::OutBounce, 0.5f, 7.65625f},
      {Ease::Linear, 1.f, 10.f},        {Ease::OutElastic, 1.f, 10.f},     {Ease::InBack, 1.f, 10.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ease " << int(c.ease) << " at " << c.at);
    value = 0;
    Tween t = FloatTween(10, 1).SetEase(c.ease);
    Run(c.at);
    EXPECT_NEAR(value, c.expected, 1e-4f);
    t.Kill();
  }
}

TEST_F(TweenTimingTest, EndsExactlyOnTheFrameItsTimeRunsOut) {
  int completed = 0;
  Tween t = FloatTween(0.3f, 1).OnComplete([&] { ++completed; });
  Frames(63);
  EXPECT_LT(value, 0.3f);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(t.IsActive());
  Frames(1);
  EXPECT_EQ(value, 0.3f);  // written as given, not recomputed from the curve
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  Frames(10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTimingTest, VectorAndColorTweensMoveEveryComponent) {
  Vector3 v{0};
  Color c{0, 0, 0, 0};
  Tweens::To([&] { return v; }, [&](const Vector3& x) { v = x; }, Vector3{4, 8, -4}, 1).SetEase(Ease::Linear);
  Tweens::To([&] { return c; }, [&](const Color& x) { c = x; }, Color{1, 0.5f, 1, 1}, 1).SetEase(Ease::InQuad);
  Run(0.25f);
  EXPECT_NEAR(v.x, 1, 1e-5f);
  EXPECT_NEAR(v.y, 2, 1e-5f);
  EXPECT_NEAR(v.z, -1, 1e-5f);
  EXPECT_NEAR(c.g, 0.5f * 0.0625f, 1e-5f);
  Run(0.75f);
  EXPECT_EQ(v, (Vector3{4, 8, -4}));
  EXPECT_EQ(c, (Color{1, 0.5f, 1, 1}));
}

TEST_F(TweenTimingTest, StartValueIsReadWhenTheDelayEndsAndTheRestOfThatFrameCounts) {
  value = 3;
  int started = 0;
  FloatTween(10, 1).SetEase(Ease::Linear).SetDelay(0.5f + 1.f / 128.f).OnStart([&] { ++started; });
  Frames(32);  // 0.5 s: still waiting, nothing written
  EXPECT_EQ(value, 3);
  EXPECT_EQ(started, 0);
  value = 5;  // changed during the delay: the tween starts from here
  Frames(1);  // the delay ran out half a frame ago
  EXPECT_EQ(started, 1);
  EXPECT_NEAR(value, 5 + 5 * (1.f / 128.f), 1e-5f);
  Run(1.f);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(started, 1);
}

TEST_F(TweenTimingTest, LoopsRestartYoyoAndAddUp) {
  struct Case {
    int loops;
    LoopType type;
    float at;        // seconds into 1 s rounds of a linear 0 -> 10
    float expected;  // value there
    float end;       // value after all rounds, or where it is still going for endless loops
    int stepsDone;   // rounds reported finished at the end
  };
  const Case cases[] = {
      {3, LoopType::Restart, 1.25f, 2.5f, 10.f, 3},     {2, LoopType::Yoyo, 1.25f, 7.5f, 0.f, 2},
      {3, LoopType::Yoyo, 2.25f, 2.5f, 10.f, 3},        {2, LoopType::Incremental, 1.25f, 12.5f, 20.f, 2},
      {-1, LoopType::Restart, 10.25f, 2.5f, 2.5f, 10},  {-1, LoopType::Yoyo, 11.25f, 7.5f, 7.5f, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loops << " loops of type " << int(c.type));
    value = 0;
    int steps = 0, completed = 0;
    Tween t = FloatTween(10, 1)
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completed; });
    Run(c.at);
    EXPECT_NEAR(value, c.expected, 1e-4f);
    if (c.loops > 0) {
      Run(float(c.loops) - c.at);
      EXPECT_EQ(value, c.end);
      EXPECT_EQ(completed, 1);
      EXPECT_FALSE(t.IsActive());
    } else {
      EXPECT_TRUE(t.IsActive());
      EXPECT_EQ(completed, 0);
      EXPECT_NEAR(t.Elapsed(), c.at, 1e-4f);
      EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
      t.Kill();
    }
    EXPECT_EQ(steps, c.stepsDone);
  }
}

TEST_F(TweenTimingTest, StoppedClockHoldsGameTweensButNotRealTimeOnes) {
  float game = 0, real = 0, realDelayed = 0;
  Tweens::To([&] { return game; }, [&](float v) { game = v; }, 1, 1).SetEase(Ease::Linear);
  Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
  // A window fade: waits in real time too.
  Tweens::To([&] { return realDelayed; }, [&](float v) { realDelayed = v; }, 1, 0.25f)
      .SetEase(Ease::Linear)
      .SetDelay(0.5f)
      .SetUpdate(true);
  Time::SetTimeScale(0);
  Run(0.5f);
  EXPECT_EQ(game, 0);
  EXPECT_NEAR(real, 0.5f, 1e-5f);
  EXPECT_EQ(realDelayed, 0);
  Run(0.5f);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(realDelayed, 1);
  EXPECT_EQ(game, 0);
  // Half speed: half the progress per real second.
  Time::SetTimeScale(0.5f);
  Run(1.f);
  EXPECT_NEAR(game, 0.5f, 1e-5f);
}

TEST_F(TweenTimingTest, CallbacksComeInLifeOrder) {
  std::vector<std::string> calls;
  auto note = [&](const char* what) { return [&calls, what] { calls.emplace_back(what); }; };
  FloatTween(1, 2 * kDt)
      .SetLoops(2)
      .OnStart(note("start"))
      .OnUpdate(note("update"))
      .OnStepComplete(note("step"))
      .OnComplete(note("complete"))
      .OnKill(note("kill"));
  Frames(6);
  const std::vector<std::string> expected = {"start", "update", "step", "update", "update",
                                             "update", "step",  "complete", "kill"};
  EXPECT_EQ(calls, expected);
}

TEST_F(TweenTimingTest, ZeroDurationEndsOnTheFirstFrameAndTweensMadeInCallbacksRunToo) {
  // A chain like a climb: the second move starts from where the first one ended.
  float second = 0;
  bool secondDone = false;
  FloatTween(4, 0).OnComplete([&] {
    Tweens::To([&] { return second; }, [&](float v) { second = v; }, value + 1, 0.5f).OnComplete([&] {
      secondDone = true;
    });
  });
  EXPECT_EQ(value, 0);  // nothing happens before the frame runs it
  Frames(1);
  EXPECT_EQ(value, 4);
  Run(0.5f);
  EXPECT_EQ(second, 5);
  EXPECT_TRUE(secondDone);
}

TEST_F(TweenTimingTest, DefaultEaseAppliesToNewTweens) {
  Tweens::SetDefaultEase(Ease::Linear);
  Tween linear = FloatTween(10, 1);
  Run(0.5f);
  EXPECT_NEAR(value, 5, 1e-5f);
  linear.Kill();
  Tweens::SetDefaultEase(Ease::OutQuad);
  value = 0;
  FloatTween(10, 1);
  Run(0.5f);
  EXPECT_NEAR(value, 7.5f, 1e-5f);
}

}  // namespace
