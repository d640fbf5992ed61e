/*
 * Exercises a character's movement through real physics steps: walking, edge jumps, climbing, the
 * dead line, the fall sound and steering. A test builds an arena with the fixture, sets public
 * state such as moveDirection and Moveable, then usually steps the world and reads back position,
 * body velocity and animator flags. Tables of cases declare a World inside the loop, ahead of the
 * floor and the character, so that one case's bodies stay out of the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/level/CharacterFixture.h"
#include "game/level/bots/RaceBotHelper.h"

namespace characterlocomotiontest {

using namespace engine;
using game::Character;
using hf_test::CharacterFixture;

// Has to match the gravity the physics applies, because the expected jump speeds subtract one step
// of it.
constexpr float GRAVITY = 9.81f;

class CharacterLocomotionTest : public CharacterFixture {
 protected:
  // Vertical speeds after each step, and how many steps began a jump (a rise of the speed).
  struct Flight {
    // One entry per step, read after the step, so that step's gravity is already in it.
    std::vector<float> vy;
    int jumps = 0;
  };
  // A step counts as a jump when the vertical speed rises by more than 1 over the step before. The
  // count suits runs without a hard landing, since going from -3 to 0 is a rise of 3 as well.
  Flight Watch(Character* c, int steps) {
    Flight f;
    float last = c->rigidbody()->velocity().y;
    for (int i = 0; i < steps && c; ++i) {
      Steps(1);
      const float vy = c->rigidbody()->velocity().y;
      if (vy > last + 1.f) ++f.jumps;
      f.vy.push_back(vy);
      last = vy;
    }
    return f;
  }
};

TEST_F(CharacterLocomotionTest, StepTurnsAndWalksOnlyWhenThereIsADirectionAndPermission) {
  struct Case {
    const char* what;
    Vector3 direction;
    bool moveable;
    bool walks;
  } cases[] = {
      {"no direction", {0, 0, 0}, true, false},
      {"not moveable", {1, 0, 0}, false, false},
      {"walking", {1, 0, 0}, true, true},
      {"a tiny direction walks at full speed", {1e-4f, 0, 0}, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    World local;
    local.SetDrawEnabled(false);
    Floor(-20, 20, -20, 20);
    Character* c = SpawnCharacter({0, 0, 0}, {0, 0, 1});
    Steps(5);  // settle on the floor
    const Vector3 start = Position(c);
    c->moveDirection = k.direction;
    c->Moveable = k.moveable;
    // One step along the old facing plus 50 along the new one, which is why x is expected to grow
    // by 50 steps' worth and z by a single one.
    Steps(51);
    const Vector3 moved = Position(c) - start;
    EXPECT_EQ(Flag(c, Character::IS_WALKING), k.walks);
    if (!k.walks) {
      EXPECT_NEAR(glm::length(Vector3(moved.x, 0, moved.z)), 0.f, 1e-3f);
    } else {
      // Full speed whatever the length; the first step still goes along the old facing (+z).
      EXPECT_NEAR(moved.x, c->speed * DT * 50, 0.02f);
      EXPECT_NEAR(moved.z, c->speed * DT, 0.02f);
    }
    // Turning depends on the direction alone: the "not moveable" case stays in place yet must end
    // up facing +x.
    const bool turns = glm::length(k.direction) > 0;
    EXPECT_NEAR(glm::dot(c->transform().forward(), turns ? Vector3(1, 0, 0) : Vector3(0, 0, 1)), 1.f, 1e-4f);
  }
}

TEST_F(CharacterLocomotionTest, RunningOverAnEdgeJumpsExactlyOnceAtJumpSpeed) {
  Floor(-5, 0);
  Character* c = SpawnCharacter({-3, 0, 0}, {1, 0, 0});
  c->moveDirection = {1, 0, 0};
  // The floor ends at x = 0 with nothing beyond, so the watch covers the run-up, the jump and the
  // long fall. A second jump in mid-air would show in the count.
  const Flight f = Watch(c, 150);
  EXPECT_EQ(f.jumps, 1);
  // The velocity change sets the speed exactly; the step's gravity then takes its share.
  EXPECT_NEAR(*std::max_element(f.vy.begin(), f.vy.end()), c->jumpSpeed - GRAVITY * DT, 1e-4f);
  EXPECT_LT(Position(c).y, -1.f) << "it went over the edge";
}

TEST_F(CharacterLocomotionTest, FacingADropOnActivationJumpsOnTheFirstStepWhateverTheVerticalSpeed) {
  // Standing, falling and rising starts must all give the same speed. A jump that added to the old
  // speed would come out 3 too low for -3 and 2 too high for 2.
  for (float vyBefore : {0.f, -3.f, 2.f}) {
    SCOPED_TRACE(vyBefore);
    World local;
    local.SetDrawEnabled(false);
    Floor(-5, 0);
    // Feet just above the floor and right at its edge, facing out; held still.
    Character* c = SpawnCharacter({-0.1f, 0.05f, 0}, {1, 0, 0});
    // Keeps it at x = -0.1, where the capsule of radius 0.3 reaches 0.2 past the edge. It also
    // shows that a jump does not need Moveable.
    c->Moveable = false;
    c->rigidbody()->SetVelocity({0, vyBefore, 0});
    Steps(1);
    EXPECT_NEAR(c->rigidbody()->velocity().y, c->jumpSpeed - GRAVITY * DT, 1e-4f);
  }
}

TEST_F(CharacterLocomotionTest, StandingStillOnFloorNeverJumps) {
  Floor(-5, 5);
  Character* c = SpawnCharacter({0, 0, 0});
  EXPECT_EQ(Watch(c, 50).jumps, 0);
  // The getter and the animator flag are checked separately, so the grounded state must also reach
  // the rig.
  EXPECT_TRUE(c->GetLasIsGrounded());
  EXPECT_TRUE(Flag(c, Character::IS_GROUNDED));
}

TEST_F(CharacterLocomotionTest, ClimbsObstaclesWithinReachAtEitherProbeHeight) {
  struct Case {
    const char* what;
    Vector3 center, size;
    bool climbs;
    float peakY;  // height at the end of the first way up
    float topY;   // where it stands once over the edge
  } cases[] = {
      // Face at x = 0.5: 0.2 beyond the capsule, inside the reach of 0.25.
      {"low step: ends on its top", {1.0f, 0.3f, 0}, {1, 0.6f, 2}, true, 0.6f, 0.6f},
      {"tall wall: one unit above the start, then the rest", {1.0f, 1.0f, 0}, {1, 2.0f, 2}, true, 1.0f, 2.0f},
      {"overhang hit only by the upper probe: ends on its top", {1.0f, 1.4f, 0}, {1, 0.8f, 2}, true, 1.8f, 1.8f},
      {"out of reach", {1.2f, 0.3f, 0}, {1, 0.6f, 2}, false, 0.f, 0.f},
  };
  // Tops and faces follow from centre and half size: the overhang spans y from 1.0 to 1.8, and the
  // last obstacle's face is at 1.2 - 0.5 = 0.7, which is 0.4 beyond the capsule's front and so
  // past the reach.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    World local;
    local.SetDrawEnabled(false);
    Floor(-5, 5);
    Obstacle(k.center, k.size);
    Character* c = SpawnCharacter({0, 0, 0}, {1, 0, 0});
    Steps(1);
    ASSERT_EQ(c->IsClimbing(), k.climbs);
    if (!k.climbs) continue;
    EXPECT_TRUE(c->rigidbody()->isKinematic());
    EXPECT_FALSE(c->Moveable);
    EXPECT_TRUE(Flag(c, Character::IS_CLIMBING));
    // The climb has two phases: IsClimbing() holds on the way up, and the body then stays
    // kinematic while stepping over. The guard bounds both waits, so a climb that gets stuck fails
    // the checks below instead of hanging the run.
    int guard = 0;
    while (c->IsClimbing() && ++guard < 100) Steps(1);
    EXPECT_NEAR(Position(c).y, k.peakY, 0.05f);
    EXPECT_NEAR(Position(c).x, 0.2f, 0.02f) << "the capsule's front on the face";
    EXPECT_TRUE(c->rigidbody()->isKinematic()) << "stepping over";
    guard = 0;
    while (c->rigidbody()->isKinematic() && ++guard < 200) Steps(1);
    EXPECT_FALSE(c->rigidbody()->isKinematic());
    EXPECT_TRUE(c->Moveable);
    EXPECT_NEAR(Position(c).y, k.topY, 0.05f);
    // The climb left x at 0.5 - 0.3 = 0.2, and the width of two radii adds 0.6.
    EXPECT_NEAR(Position(c).x, 0.8f, 0.05f) << "stepped over by the capsule's width";
  }
}

TEST_F(CharacterLocomotionTest, ClimbStartsEvenWhileHeldAndWithoutDirectionAndRunsOnceWithoutAModel) {
  for (bool withRig : {true, false}) {
    SCOPED_TRACE(withRig);
    World local;
    local.SetDrawEnabled(false);
    Floor(-5, 5);
    Obstacle({1.0f, 0.3f, 0}, {1, 0.6f, 2});
    Character* c = SpawnCharacter({0, 0, 0}, {1, 0, 0}, "Runner", withRig);
    // Set to false so that the true expected at the end can only come from the climb itself.
    c->Moveable = false;
    Steps(1);
    EXPECT_TRUE(c->IsClimbing());
    // Long enough for both the way up and the step over. Without a rig there is no animator, and
    // the climb must still finish with the same position and state.
    StepSeconds(1.2f);
    EXPECT_TRUE(c->Moveable) << "the climb hands movement back whatever it was before";
    EXPECT_FALSE(c->rigidbody()->isKinematic());
    EXPECT_NEAR(Position(c).y, 0.6f, 0.03f);
    EXPECT_NEAR(Position(c).x, 0.8f, 0.05f) << "stepped over by the capsule's width";
  }
}

TEST_F(CharacterLocomotionTest, DeadLineKillsAtOrBelowIt) {
  struct Case {
    float y, deadLine;
    bool dies;
  } cases[] = {{-5.f, -5.f, true}, {-5.f, -5.01f, false}, {-6.f, -5.f, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.deadLine);
    World local;
    local.SetDrawEnabled(false);
    Character* c = SpawnCharacter({0, k.y, 0});
    // Without gravity the height stays at the case's value during the step, so the comparison at
    // exactly -5 is not blurred by a small fall.
    c->rigidbody()->SetUseGravity(false);
    c->DeadLineY = k.deadLine;
    // Tells whether the object still exists after the step. In the dying cases c points to a
    // destroyed character by then, so only this reference may be used.
    Ref<GameObject> object = c->gameObject();
    int deaths = 0;
    c->OnDead.Subscribe([&](Character* dead) {
      ++deaths;
      EXPECT_EQ(dead, c);
      EXPECT_TRUE(dead->Fell());
      dead->Kill(false);  // a second kill from a listener is no second death
    });
    Steps(1);
    EXPECT_EQ(deaths, k.dies ? 1 : 0);
    EXPECT_EQ(bool(object), !k.dies) << "destroyed at once";
  }
}

TEST_F(CharacterLocomotionTest, FallSoundStartsOnlyBeyondTheDropAndStopsOnLanding) {
  struct Case {
    float floorTop;
    bool starts;
  } cases[] = {{-1.2f, false}, {-2.f, true}};
  // The character starts in the air at y = 0, so the floor's top sets the drop: 1.2 must stay
  // silent and 2 must start the sound.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.floorTop);
    World local;
    local.SetDrawEnabled(false);
    Floor(-5, 5, -3, 3, k.floorTop);
    Character* c = SpawnCharacter({0, 0, 0});
    bool started = false;
    // The sound starts and ends within these steps, so having heard it once is remembered rather
    // than read at the end.
    for (int i = 0; i < 100; ++i) {
      Steps(1);
      started = started || c->IsFallSoundPlaying();
    }
    EXPECT_EQ(started, k.starts);
    EXPECT_FALSE(c->IsFallSoundPlaying()) << "landed with ground ahead";
  }
}

// There is no floor here, so no landing can end the sound, and no step runs after the disabling:
// the call itself has to stop it.
TEST_F(CharacterLocomotionTest, DisablingStopsTheFallSoundAtOnce) {
  Character* c = SpawnCharacter({0, 0, 0});
  StepSeconds(0.6f);
  ASSERT_TRUE(c->IsFallSoundPlaying());
  c->SetEnabled(false);
  EXPECT_FALSE(c->IsFallSoundPlaying());
}

TEST_F(CharacterLocomotionTest, SteeringBlendsAQuarterOfTheWayTowardTheFlatDirection) {
  Floor(-5, 5);
  Character* c = SpawnCharacter({0, 0, 0});
  struct Case {
    Vector3 before, target, after;
  } cases[] = {
      {{0, 0, 0}, {4, 7, 0}, {0.25f, 0, 0}},         // height of the target ignored
      {{0, 1, 0}, {0, 0, -2}, {0, 0.75f, -0.25f}},    // a stale vertical part decays
      {{1, 0, 0}, {0, 0, 0}, {0.75f, 0, 0}},          // target on the spot: toward zero
      {{0, 0, 1}, {0, 0, 1e-6f}, {0, 0, 0.75f}},
  };
  // The result is 0.75 of the old direction plus 0.25 of the flat unit vector to the target. For
  // the target (4, 7, 0) the height is dropped, (4, 0, 0) becomes (1, 0, 0), and a quarter of it
  // is left. A target 1e-6 away counts as reached; otherwise the last case would give 0.75 + 0.25
  // = 1. No step runs between cases, so the character stays at the origin.
  for (const Case& k : cases) {
    c->moveDirection = k.before;
    game::RaceBotHelper::UpdateMoveDirection(*c, k.target);
    EXPECT_NEAR(glm::length(c->moveDirection - k.after), 0.f, 1e-6f);
  }
}

TEST_F(CharacterLocomotionTest, LookAtFacesThePointOnTheNextStepWithoutWalkingWhenHeld) {
  Floor(-5, 5);
  Character* c = SpawnCharacter({0, 0, 0}, {0, 0, 1});
  c->Moveable = false;
  c->LookAt({-3, 0, 0});
  Steps(2);
  // From +z to -x is a quarter turn, and a dot product of 1 means it was completed, not merely
  // begun.
  EXPECT_NEAR(glm::dot(c->transform().forward(), Vector3(-1, 0, 0)), 1.f, 1e-4f);
  EXPECT_NEAR(Position(c).x, 0.f, 1e-3f);
}

TEST_F(CharacterLocomotionTest, DancingSetsItsFlag) {
  Floor(-5, 5);
  Character* c = SpawnCharacter({0, 0, 0});
  // No step follows, so the flag must be set by the call itself.
  c->StartDancing();
  EXPECT_TRUE(Flag(c, Character::IS_DANCING));
}

}  // namespace characterlocomotiontest
