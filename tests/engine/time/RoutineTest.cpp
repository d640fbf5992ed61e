/*
 * Exercises the coroutine routines, delayed calls, fixed steps and smoothed frame time that a
 * world advances on each Tick. A component starts a routine, which runs at once up to its first
 * co_await; later ticks resume it when its wait is met. The tests tick with chosen frame lengths
 * and compare a log or counter, so they depend on simulated time and not on the wall clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Components own routines and delayed calls, so an empty one is enough to start them from.
struct Host : Component {};

class RoutineTest : public ::testing::Test {
 protected:
  // Declared before host, so a world already exists when host's initialiser creates its object.
  World world;
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  std::vector<std::string> log;

  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) world.Tick(dt);
  }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOneStepPerFrame) {
  // The lambda captures nothing and takes the log as a parameter. The closure is a temporary that
  // dies at the end of this statement, while parameters live in the coroutine frame; a capture
  // would dangle after the first suspension.
  host->StartRoutine([](std::vector<std::string>& out) -> Routine {
    out.push_back("a");
    co_await NextFrame{};
    out.push_back("b");
    co_await NextFrame{};
    out.push_back("c");
  }(log));
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  Frames(1);
  EXPECT_EQ(log.size(), 3u);
  // A finished routine is also removed from the world's list.
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, GameSecondsFollowTimeScaleRealSecondsDoNot) {
  bool game = false, real = false;
  host->StartRoutine([](bool& done) -> Routine {
    co_await Seconds{1.0};
    done = true;
  }(game));
  host->StartRoutine([](bool& done) -> Routine {
    co_await RealSeconds{1.0};
    done = true;
  }(real));
  Time::SetTimeScale(0.f);
  // Eleven ticks of 0.1 s pass the one-second mark with a tick to spare for rounding. At scale 0
  // they add nothing to game time, so only the real-time wait ends.
  Frames(11);
  EXPECT_TRUE(real);
  EXPECT_FALSE(game);
  Time::SetTimeScale(1.f);
  Frames(11);
  EXPECT_TRUE(game);
}

TEST_F(RoutineTest, NestedRoutineFinishesBeforeTheParentContinues) {
  auto child = [](std::vector<std::string>& out) -> Routine {
    out.push_back("child start");
    co_await NextFrame{};
    out.push_back("child end");
  };
  host->StartRoutine([](std::vector<std::string>& out, auto child) -> Routine {
    out.push_back("parent start");
    co_await child(out);
    out.push_back("parent end");
  }(log, child));
  // The child starts within the parent's first run and suspends both; these ticks let it finish,
  // and only then does the parent go on.
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(RoutineTest, UntilAndEndOfFrame) {
  bool flag = false;
  host->StartRoutine([](bool& f, std::vector<std::string>& out) -> Routine {
    co_await Until{[&f] { return f; }};
    out.push_back("until");
    co_await EndOfFrame{};
    out.push_back("end of frame");
  }(flag, log));
  Frames(3);
  EXPECT_TRUE(log.empty());
  flag = true;
  // One tick is enough for both lines: the condition is met during the frame, and the end-of-frame
  // wait is served before that same Tick returns.
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"until", "end of frame"}));
}

TEST_F(RoutineTest, StoppedWithTheirComponentAndWhenTheObjectIsDeactivated) {
  int ticks = 0;
  auto forever = [](int& t) -> Routine {
    for (;;) {
      ++t;
      co_await NextFrame{};
    }
  };
  host->StartRoutine(forever(ticks));
  Frames(2);
  // One pass on starting plus one for each of the two ticks.
  EXPECT_EQ(ticks, 3);
  host->gameObject()->SetActive(false);
  Frames(2);
  EXPECT_EQ(ticks, 3);

  GameObject* other = GameObject::Create("Other");
  auto* h2 = other->AddComponent<Host>();
  h2->StartRoutine(forever(ticks));
  Object::DestroyImmediate(h2);
  Frames(2);
  // The second routine adds its single pass on starting; destroying the component stops it before
  // any tick can resume it.
  EXPECT_EQ(ticks, 4);
}

TEST_F(RoutineTest, StopAllFromInsideARoutineEndsItAfterItSuspends) {
  host->StartRoutine([](Host* h, std::vector<std::string>& out) -> Routine {
    out.push_back("before");
    // The call returns normally and the running body carries on to its next co_await, from which
    // it is not resumed.
    h->StopAllRoutines();
    co_await NextFrame{};
    out.push_back("never");
  }(host, log));
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"before"}));
}

TEST_F(RoutineTest, DelayedCallsRunOnGameTimeAndCancelByName) {
  host->Invoke("a", 0.25, [&] { log.push_back("a"); });
  host->Invoke("b", 0.25, [&] { log.push_back("b"); });
  host->Invoke("c", 0.05, [&] { host->CancelInvoke("b"); });
  EXPECT_TRUE(host->IsInvoking("b"));
  // After 0.1 s only "c", due at 0.05 s, has run, and it removes "b" before its 0.25 s are up. Two
  // more ticks reach 0.3 s and run "a".
  Frames(1);
  EXPECT_FALSE(host->IsInvoking("b"));
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  EXPECT_FALSE(host->IsInvoking("a"));
}

// Both calls fall due in the same tick, so a cancellation must still count for a call that is
// already due but has not yet run.
TEST_F(RoutineTest, DelayedCallCancelledByAnEarlierCallOfTheSameFrameDoesNotRun) {
  host->Invoke("first", 0.1, [&] { host->CancelInvoke("second"); });
  host->Invoke("second", 0.1, [&] { log.push_back("second"); });
  Frames(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, FixedStepFollowsTimeScale) {
  struct Physics : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto* p = GameObject::Create("P")->AddComponent<Physics>();
  Frames(10, 0.1f);  // 1 s of game time at 0.02 s per step
  EXPECT_EQ(p->steps, 50);
  Time::SetTimeScale(0.5f);
  Frames(10, 0.1f);
  // One second of ticks at half scale is 0.5 s of game time, 25 steps more; at scale 0 no steps
  // are added.
  EXPECT_EQ(p->steps, 75);
  Time::SetTimeScale(0.f);
  Frames(10, 0.1f);
  EXPECT_EQ(p->steps, 75);
}

TEST_F(RoutineTest, SmoothedFrameTimeFollowsGameTimeAndDampsASpike) {
  Frames(1, 0.02f);
  EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), 0.02f);  // the first frame is its own average
  Frames(1, 0.3f);
  EXPECT_GT(Time::smoothDeltaTime(), 0.02f);
  // The spike exceeds the average by 0.28 s but may raise it by less than 0.08 s.
  EXPECT_LT(Time::smoothDeltaTime(), 0.1f);
  Frames(60, 0.02f);
  EXPECT_NEAR(Time::smoothDeltaTime(), 0.02f, 1e-4f);
  Time::SetTimeScale(0.5f);
  Frames(60, 0.02f);
  // The average is of scaled time: frames of 0.02 s at half scale settle at 0.01.
  EXPECT_NEAR(Time::smoothDeltaTime(), 0.01f, 1e-4f);
}

}  // namespace
