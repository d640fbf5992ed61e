/*
 * Tests the bots' state machine through a log of calls. The recording states and the conditions
 * write to one shared list, so each expected list proves both what ran and in which order:
 * any-transitions, then those of the current state, then exit, enter and tick. The tests clear the
 * log after setup where only the tick matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/bots/StateMachine.h"

namespace statemachinetest {

using game::IState;
using game::StateMachine;

// Shared by all states and conditions, since separate logs could not show their order. The fixture
// empties it before each test.
std::vector<std::string> calls;

// Writes "<name> enter", "<name> tick", "<name> exit".
class Recording : public IState {
 public:
  explicit Recording(std::string name) : _name(std::move(name)) {}
  void Tick() override { calls.push_back(_name + " tick"); }
  void OnEnter() override { calls.push_back(_name + " enter"); }
  void OnExit() override { calls.push_back(_name + " exit"); }

 private:
  std::string _name;
};
// A class of its own, with nothing added, because transitions are looked up by the class of a
// state; two plain Recording objects would share theirs.
class Walk : public Recording {
  using Recording::Recording;
};
class Rest : public Recording {
  using Recording::Recording;
};

class StateMachineTest : public testing::Test {
 protected:
  StateMachineTest() { calls.clear(); }
  // A condition that notes when it is asked.
  std::function<bool()> Condition(std::string name, const bool& value) {
    // The name is copied but the value is held by reference, so a test can flip its bool between
    // ticks. That bool must outlive the last tick.
    return [name, &value] {
      calls.push_back(name + "?");
      return value;
    };
  }
  Walk walk{"walk"};
  Rest rest{"rest"};
  StateMachine machine;
};

TEST_F(StateMachineTest, SetStateExitsTheOldStateBeforeEnteringTheNewOneAndIgnoresTheCurrentOne) {
  machine.SetState(&walk);
  machine.SetState(&rest);
  // Entering the current state again must log nothing, neither exit nor enter.
  machine.SetState(&rest);
  EXPECT_EQ(calls, (std::vector<std::string>{"walk enter", "walk exit", "rest enter"}));
  EXPECT_EQ(machine.CurrentState(), &rest);
}

TEST_F(StateMachineTest, TickTakesTheTransitionThenTicksTheNewState) {
  bool tired = false;
  machine.AddTransition(&walk, &rest, Condition("tired", tired));
  machine.SetState(&walk);
  machine.Tick();
  tired = true;
  // The change and the first tick of the new state happen in one call, so no tick is lost in
  // between.
  machine.Tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"walk enter", "tired?", "walk tick", "tired?", "walk exit", "rest enter",
                                             "rest tick"}));
}

TEST_F(StateMachineTest, AnyTransitionsComeFirstAndTheFirstTrueConditionEndsTheSearch) {
  bool alarm = true, tired = true, bored = true;
  machine.AddTransition(&walk, &rest, Condition("tired", tired));
  machine.AddAnyTransition(&rest, Condition("alarm", alarm));
  machine.AddAnyTransition(&walk, Condition("bored", bored));
  machine.SetState(&walk);
  calls.clear();
  machine.Tick();
  // All three conditions are true, but only the first is asked: neither "bored?" nor "tired?"
  // shows up.
  EXPECT_EQ(calls, (std::vector<std::string>{"alarm?", "walk exit", "rest enter", "rest tick"}));
}

TEST_F(StateMachineTest, AnyTransitionToTheCurrentStateStillBlocksItsOwnTransitions) {
  bool always = true;
  machine.AddTransition(&walk, &rest, Condition("tired", always));
  machine.AddAnyTransition(&walk, Condition("keep walking", always));
  machine.SetState(&walk);
  calls.clear();
  machine.Tick();
  // The matching any-transition ends the search, so "tired" is not asked, and as walk is already
  // current there is no exit or enter, only its tick.
  EXPECT_EQ(calls, (std::vector<std::string>{"keep walking?", "walk tick"}));
}

TEST_F(StateMachineTest, TransitionsBelongToTheStateClassNotTheObject) {
  Walk otherWalk{"other walk"};
  bool tired = true;
  machine.AddTransition(&walk, &rest, Condition("tired", tired));
  // This object was never named in a transition; it leaves because it is a Walk like the one that
  // was.
  machine.SetState(&otherWalk);
  machine.Tick();
  EXPECT_EQ(machine.CurrentState(), &rest) << "a transition added for one Walk leaves every Walk";

  // A class without transitions stays where it is.
  calls.clear();
  machine.Tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"rest tick"}));
}

TEST_F(StateMachineTest, NoStateNoTick) {
  bool never = false;
  machine.AddAnyTransition(&walk, Condition("never", never));
  machine.Tick();
  // Any-transitions are asked even without a current state; with none taken, there is nothing to
  // tick.
  EXPECT_EQ(calls, (std::vector<std::string>{"never?"}));
  EXPECT_EQ(machine.GetTransition(), nullptr);
  EXPECT_EQ(machine.CurrentState(), nullptr);
}

}  // namespace statemachinetest
