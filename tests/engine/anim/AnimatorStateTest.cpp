// Which state the controller shows for its parameters, and how parameters behave.
#include "engine/anim/AnimFixture.h"
#include "engine/anim/AnimatorState.h"

namespace {

using namespace animtest;
using S = AnimatorState;

// One row of the table: the inputs, the state shown so far, the seconds spent in it and the state
// that must follow. The text names the row when it fails.
struct StateCase {
  const char* what;
  AnimatorInputs in;
  S current;
  float secondsInState;
  S expected;
};

class NextStateTest : public testing::TestWithParam<StateCase> {};

// Calls the state function directly, with no rig or world, so a failure here points at the rules
// and not at the component.
TEST_P(NextStateTest, PicksTheStateByPriority) {
  const StateCase& c = GetParam();
  EXPECT_EQ(NextState(c.in, c.current, c.secondsInState), c.expected) << c.what;
}

// Takes the common flags first and defaults the rest. The order differs from the struct's, where
// the jump flag leads, so the arguments are rearranged by position in the return.
AnimatorInputs In(bool walking, bool grounded, bool jump = false, bool dancing = false, bool climbing = false,
                  float airborne = 0) {
  return {jump, walking, grounded, dancing, climbing, airborne};
}

// Together the rows fix the order dance, climb, new jump, running jump, fall, then walk or idle.
// The limits are inclusive: exactly JUMP_TIME ends a jump, and exactly FALL_DELAY off the ground
// starts a fall, while 0.05 s does not. A running jump ignores the ground until its time is up.
INSTANTIATE_TEST_SUITE_P(
    Table, NextStateTest,
    testing::Values(
        StateCase{"standing", In(false, true), S::Walk, 1, S::Idle},
        StateCase{"walking", In(true, true), S::Idle, 1, S::Walk},
        StateCase{"jump trigger", In(true, true, true), S::Walk, 1, S::Jump},
        StateCase{"a new jump restarts a jump", In(false, false, true, false, false, 1), S::Jump, 0.1f, S::Jump},
        StateCase{"jump keeps playing in the air", In(false, false, false, false, false, 0.2f), S::Jump, 0.2f, S::Jump},
        StateCase{"jump keeps playing on the ground", In(true, true), S::Jump, 0.2f, S::Jump},
        StateCase{"jump over, still in the air", In(false, false, false, false, false, 0.5f), S::Jump, JUMP_TIME, S::Fall},
        StateCase{"jump over, landed running", In(true, true), S::Jump, JUMP_TIME, S::Walk},
        StateCase{"off the ground briefly", In(true, false, false, false, false, 0.05f), S::Walk, 1, S::Walk},
        StateCase{"off the ground for good", In(true, false, false, false, false, FALL_DELAY), S::Walk, 1, S::Fall},
        StateCase{"landing ends a fall", In(false, true), S::Fall, 2, S::Idle},
        StateCase{"climbing beats falling", In(false, false, false, false, true, 1), S::Fall, 1, S::Climb},
        StateCase{"climbing beats a jump", In(false, true, true, false, true), S::Walk, 1, S::Climb},
        StateCase{"climb over", In(false, true), S::Climb, 0.75f, S::Idle},
        StateCase{"dancing beats everything", In(true, false, true, true, true, 1), S::Walk, 1, S::Dance},
        StateCase{"dance stops with its flag", In(false, true), S::Dance, 3, S::Idle}));

// --- the component

class AnimatorParamTest : public AnimFixture {};

// Walks the component through the table's main transitions with real frames, so it also covers how
// the airborne time builds up between them.
TEST_F(AnimatorParamTest, FollowsItsParametersFrameByFrame) {
  Animator* a = BuildRig();
  Frames(1);
  EXPECT_EQ(a->state(), S::Idle);  // grounded by default, so a fresh model stands
  a->SetBool(Animator::IS_WALKING, true);
  Frames(1);
  EXPECT_EQ(a->state(), S::Walk);
  a->SetBool(Animator::IS_GROUNDED, false);
  Frames(1);
  EXPECT_EQ(a->state(), S::Walk) << "a frame off the ground is not a fall";
  // One airborne frame has already passed, so this run carries the total beyond the delay.
  Run(FALL_DELAY);
  EXPECT_EQ(a->state(), S::Fall);
  a->SetBool(Animator::IS_CLIMBING, true);
  Frames(1);
  EXPECT_EQ(a->state(), S::Climb);
  a->SetBool(Animator::IS_CLIMBING, false);
  a->SetBool(Animator::IS_GROUNDED, true);
  a->SetBool(Animator::IS_DANCING, true);
  Frames(1);
  EXPECT_EQ(a->state(), S::Dance);
  EXPECT_TRUE(a->GetBool(Animator::IS_DANCING));
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(AnimatorParamTest, JumpTriggerIsTakenOnceByTheJump) {
  Animator* a = BuildRig();
  a->SetBool(Animator::IS_WALKING, true);
  Frames(2);
  a->SetTrigger(Animator::IS_JUMPING);
  EXPECT_TRUE(a->IsTriggerSet(Animator::IS_JUMPING));
  Frames(1);
  EXPECT_EQ(a->state(), S::Jump);
  EXPECT_FALSE(a->IsTriggerSet(Animator::IS_JUMPING));
  a->SetBool(Animator::IS_GROUNDED, false);
  // The extra frame takes the time in the jump past its limit despite rounding to whole frames.
  Run(JUMP_TIME + kDt);
  EXPECT_EQ(a->state(), S::Fall);
  a->SetBool(Animator::IS_GROUNDED, true);
  Frames(1);
  EXPECT_EQ(a->state(), S::Walk) << "a taken trigger does not jump again on landing";
}

// A trigger that loses to a stronger state stays set rather than being dropped.
TEST_F(AnimatorParamTest, TriggerWaitsWhileAStrongerStateHoldsAndCanBeReset) {
  Animator* a = BuildRig();
  a->SetBool(Animator::IS_CLIMBING, true);
  a->SetTrigger(Animator::IS_JUMPING);
  Run(0.5f);
  EXPECT_EQ(a->state(), S::Climb);
  EXPECT_TRUE(a->IsTriggerSet(Animator::IS_JUMPING));
  // Without the reset, the waiting trigger would start a jump as soon as climbing ends, and the
  // last check would see Jump.
  a->ResetTrigger(Animator::IS_JUMPING);
  a->SetBool(Animator::IS_CLIMBING, false);
  Frames(1);
  EXPECT_EQ(a->state(), S::Idle);
}

TEST_F(AnimatorParamTest, UnknownOrMistypedParametersAreReportedOnceAndIgnored) {
  Animator* a = BuildRig();
  a->SetBool("IsRunning", true);
  a->SetBool("IsRunning", false);
  a->SetTrigger(Animator::IS_WALKING);  // a bool used as a trigger
  a->SetBool(Animator::IS_JUMPING, true);  // a trigger used as a bool
  EXPECT_FALSE(a->GetBool("IsRunning"));
  EXPECT_FALSE(a->GetBool(Animator::IS_WALKING));
  EXPECT_FALSE(a->IsTriggerSet(Animator::IS_JUMPING));
  // Four bad writes give three messages, because the second write to the unknown name is not
  // reported again.
  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_TRUE(log.Contains("Animator: parameter \"IsRunning\" does not exist on \"Rig\""));
  EXPECT_TRUE(log.Contains("\"IsWalking\" is not a trigger"));
  EXPECT_TRUE(log.Contains("\"IsJumping\" is not a bool"));
}

TEST_F(AnimatorParamTest, SpeedScalesTimeAndZeroOrDisabledHoldsThePose) {
  Animator* a = BuildRig();
  a->SetBool(Animator::IS_WALKING, true);
  a->speed = 2;
  Run(0.25f);
  // Sixteen frames of 1/64 s at double speed make 0.5 s, so the frame that enters the state counts
  // in full.
  EXPECT_NEAR(a->secondsInState(), 0.5f, 1e-4f);

  a->speed = 0;
  const Quaternion held = a->GetBoneTransform(HumanBone::LeftUpperLeg)->localRotation();
  Run(0.25f);
  EXPECT_EQ(a->GetBoneTransform(HumanBone::LeftUpperLeg)->localRotation(), held);

  // Speed goes back to normal first, so that only the disabled component can be holding the pose.
  a->speed = 1;
  a->SetEnabled(false);
  Run(0.25f);
  EXPECT_EQ(a->GetBoneTransform(HumanBone::LeftUpperLeg)->localRotation(), held);
  a->SetEnabled(true);
  Run(0.1f);
  EXPECT_NE(a->GetBoneTransform(HumanBone::LeftUpperLeg)->localRotation(), held);
}

}  // namespace
