#include <gtest/gtest.h>

#include <cmath>

#include "core/managers/SlowMotionManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace {

using core::SlowMotionManager;
using engine::GameObject;
using engine::Time;

struct StepCounter : engine::Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

class SlowMotionManagerTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.f / 64.f;

  void SetUp() override { engine::Tweens::Init(false, true, engine::TweenLogLevel::ErrorsOnly); }

  // The manager as the boot adds it; its first frame takes the defaults.
  SlowMotionManager* Boot() {
    auto* m = GameObject::Create("GameManager")->AddComponent<SlowMotionManager>();
    world.Tick(kDt);
    return m;
  }
  void Run(float realSeconds) {
    for (int i = 0, n = int(std::lround(realSeconds / kDt)); i < n; ++i) world.Tick(kDt);
  }
  // The physics step stays in proportion to the time scale.
  void ExpectInProportion(const SlowMotionManager& m) {
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), m.DefaultFixedDeltaTime() * Time::timeScale() / m.DefaultTimeScale());
  }

  engine::World world;
};

TEST_F(SlowMotionManagerTest, FullStopThenRestoreGivesBackExactlyTheValuesFoundAtStart) {
  struct Case {
    float timeScale, fixedDeltaTime;
  };
  for (const Case& c : {Case{1.f, 0.02f}, Case{0.8f, 1.f / 60.f}}) {
    SCOPED_TRACE(c.timeScale);
    engine::World own;
    Time::SetTimeScale(c.timeScale);
    Time::SetFixedDeltaTime(c.fixedDeltaTime);
    auto* m = GameObject::Create("GameManager")->AddComponent<SlowMotionManager>();
    own.Tick(kDt);

    m->FullStop(0);
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.f);
    m->FullStop(0);  // already stopped: nothing happens
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_FALSE(m->IsTweening());
    own.Tick(kDt);

    m->DisableSlowMotion(0);
    EXPECT_EQ(Time::timeScale(), c.timeScale);
    EXPECT_EQ(Time::fixedDeltaTime(), c.fixedDeltaTime);

    m->EnableSlowMotion(0);
    EXPECT_EQ(Time::timeScale(), SlowMotionManager::SLOW_MOTION_SCALE);
    // The step keeps its ratio to the clock found at start.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), c.fixedDeltaTime * SlowMotionManager::SLOW_MOTION_SCALE / c.timeScale);
  }
}

TEST_F(SlowMotionManagerTest, PhysicsKeepsItsStepsPerGameSecondInSlowMotion) {
  SlowMotionManager* m = Boot();
  auto* counter = GameObject::Create("Body")->AddComponent<StepCounter>();
  Run(1.f);
  const int normal = counter->steps;
  m->EnableSlowMotion(0);
  Run(0.5f);  // game time owed from before the switch is simulated first, in the new short steps
  counter->steps = 0;
  const double gameBefore = Time::time();
  Run(1.f);  // a twentieth of a game second
  EXPECT_NEAR(Time::time() - gameBefore, 0.05, 1e-6);
  EXPECT_NEAR(normal, 50, 1);
  EXPECT_NEAR(counter->steps, normal, 1);
}

TEST_F(SlowMotionManagerTest, GradualChangesRunOnRealTimeAndKeepPhysicsInProportion) {
  SlowMotionManager* m = Boot();
  m->FullStop(0.5f);
  EXPECT_TRUE(m->IsTweening());
  Run(0.25f);
  EXPECT_GT(Time::timeScale(), 0.f);
  EXPECT_LT(Time::timeScale(), 1.f);
  ExpectInProportion(*m);
  Run(0.25f);
  // The clock reached a stop although the tween ran while it slowed down.
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.f);
  EXPECT_FALSE(m->IsTweening());

  // From a full stop: a game-time tween would never move.
  m->DisableSlowMotion(0.5f);
  Run(0.25f);
  EXPECT_GT(Time::timeScale(), 0.f);
  ExpectInProportion(*m);
  Run(0.25f);
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_EQ(Time::fixedDeltaTime(), m->DefaultFixedDeltaTime());
}

TEST_F(SlowMotionManagerTest, NewRequestReplacesTheRunningTween) {
  SlowMotionManager* m = Boot();
  m->FullStop(1);
  Run(0.5f);
  m->EnableSlowMotion(1);
  Run(1.f);
  EXPECT_FLOAT_EQ(Time::timeScale(), SlowMotionManager::SLOW_MOTION_SCALE);
  Run(1.f);
  EXPECT_FLOAT_EQ(Time::timeScale(), SlowMotionManager::SLOW_MOTION_SCALE);
  ExpectInProportion(*m);
}

TEST_F(SlowMotionManagerTest, ImmediateRequestHoldsAgainstARunningTween) {
  struct Case {
    const char* name;
    float runFirst;  // seconds of the 1 s full stop before the immediate restore
  };
  // At 0 the clock is still at its default, so the restore asks for the present value.
  for (const Case& c : {Case{"mid-way", 0.25f}, Case{"before the tween moved", 0.f}}) {
    SCOPED_TRACE(c.name);
    engine::World own;
    auto* m = GameObject::Create("GameManager")->AddComponent<SlowMotionManager>();
    own.Tick(kDt);
    m->FullStop(1);
    for (int i = 0; i < int(c.runFirst / kDt); ++i) own.Tick(kDt);
    m->DisableSlowMotion(0);
    EXPECT_EQ(Time::timeScale(), 1.f);
    for (int i = 0; i < 128; ++i) own.Tick(kDt);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(Time::fixedDeltaTime(), m->DefaultFixedDeltaTime());
    EXPECT_FALSE(m->IsTweening());
  }
}

TEST_F(SlowMotionManagerTest, RequestBeforeTheFirstFrameDoesNotBecomeTheDefault) {
  auto* m = GameObject::Create("GameManager")->AddComponent<SlowMotionManager>();
  m->FullStop(0);
  world.Tick(kDt);  // its first frame
  EXPECT_EQ(m->DefaultTimeScale(), 1.f);
  EXPECT_EQ(m->DefaultFixedDeltaTime(), 0.02f);
  m->DisableSlowMotion(0);
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(SlowMotionManagerTest, DestroyedManagerLeavesTheClockWhereItWas) {
  SlowMotionManager* m = Boot();
  m->EnableSlowMotion(1);
  Run(0.5f);
  const float scale = Time::timeScale();
  engine::Object::DestroyImmediate(m->gameObject());
  Run(1.f);
  EXPECT_EQ(Time::timeScale(), scale);
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

}  // namespace
