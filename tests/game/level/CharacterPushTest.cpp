#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "game/level/CharacterFixture.h"

namespace characterpushtest {

using namespace engine;
using game::Character;
using hf_test::CharacterFixture;

// Runners walk by moving their bodies each step and controllers re-steer only once a frame, so
// in a long frame one walks into another for many steps without reacting. The contact must then
// shove the other along no faster than walking, and leave it nothing to slide on with.
class CharacterPushTest : public CharacterFixture {
 protected:
  static float Horizontal(const Vector3& v) { return glm::length(Vector3(v.x, 0, v.z)); }

  struct Push {
    float peakVelocity = 0;  // the fastest the body's velocity got, horizontally
    float peakStep = 0;      // the fastest it actually travelled in one step
  };
  // Steps the world `steps` times, watching `c`.
  Push Watch(Character* c, int steps) {
    Push p;
    for (int i = 0; i < steps; ++i) {
      const Vector3 before = Position(c);
      Steps(1);
      p.peakVelocity = std::max(p.peakVelocity, Horizontal(c->rigidbody()->velocity()));
      p.peakStep = std::max(p.peakStep, Horizontal(Position(c) - before) / DT);
    }
    return p;
  }
};

TEST_F(CharacterPushTest, AWalkerShovesOthersNoFasterThanItWalksAndTheyStopWithIt) {
  struct Case {
    const char* what;
    float walkerSpeed;
    bool otherWalksBack;  // false: the other stands still
    int steps;            // without re-steering
  } cases[] = {
      {"into one standing, a third-of-a-second frame", 5, false, 16},
      {"into one standing, a long push", 5, false, 100},
      {"with the speed booster into one standing", 8, false, 50},
      {"two head on", 5, true, 50},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    World local;
    local.SetDrawEnabled(false);
    Floor(-30, 30, -5, 5);
    Character* walker = SpawnCharacter({-1, 0, 0}, {1, 0, 0}, "Walker");
    Character* other = SpawnCharacter({0, 0, 0.05f}, {-1, 0, 0}, "Other");  // a little off-centre
    Steps(5);  // settle on the floor
    walker->speed = k.walkerSpeed;
    walker->moveDirection = {1, 0, 0};
    if (k.otherWalksBack) other->moveDirection = {-1, 0, 0};

    const Push pushed = Watch(other, k.steps);
    const float limit = k.walkerSpeed * 1.2f;
    EXPECT_LE(pushed.peakVelocity, limit);
    EXPECT_LE(pushed.peakStep, limit);
    EXPECT_LE(Horizontal(walker->rigidbody()->velocity()), limit);

    // Once both stop walking neither keeps gliding on a speed the push left behind.
    walker->moveDirection = other->moveDirection = Vector3(0.f);
    Steps(1);
    const Vector3 restAt = Position(other);
    Steps(25);
    EXPECT_LT(Horizontal(Position(other) - restAt), 0.1f);
    EXPECT_LT(Horizontal(other->rigidbody()->velocity()), 0.5f);
  }
}

// The fastest its body went horizontally at any physics step, where a frame's end would miss it.
class StepSpeedProbe : public Component {
 public:
  float peak = 0;

 protected:
  void FixedUpdate() override {
    if (auto* body = GetComponent<Rigidbody>()) {
      const Vector3 v = body->velocity();
      peak = std::max(peak, glm::length(Vector3(v.x, 0, v.z)));
    }
  }
};

TEST_F(CharacterPushTest, ClimbingOntoOneStandingAtTheTopShovesItNoFasterThanWalkingWhateverTheFrameLength) {
  for (float frame : {1 / 60.f, 0.125f, 1 / 3.f}) {
    SCOPED_TRACE(frame);
    World local;
    local.SetDrawEnabled(false);
    Floor(-5, 30);
    Obstacle({6, 0.3f, 0}, {11, 0.6f, 2});  // a low step, face at x = 0.5, top at 0.6
    Character* climber = SpawnCharacter({0, 0, 0}, {1, 0, 0}, "Climber");
    Character* stander = SpawnCharacter({1.2f, 0.6f, 0}, {1, 0, 0}, "Stander");  // where the step-over lands
    auto* climberSpeed = climber->gameObject()->AddComponent<StepSpeedProbe>();
    auto* standerSpeed = stander->gameObject()->AddComponent<StepSpeedProbe>();
    Steps(5);
    ASSERT_FALSE(stander->IsClimbing());
    // Whole frames, the controller steering once in each, as in the game.
    bool climbed = false;
    for (float t = 0; t < 2.5f; t += frame) {
      climber->moveDirection = {1, 0, 0};
      World::Current()->Tick(frame);
      climbed = climbed || climber->IsClimbing();
    }
    ASSERT_TRUE(climbed);
    EXPECT_NEAR(Position(climber).y, 0.6f, 0.05f) << "up on the step";
    const float limit = climber->speed * 1.2f;
    EXPECT_LE(climberSpeed->peak, limit);
    EXPECT_LE(standerSpeed->peak, limit);
    EXPECT_NEAR(Position(stander).y, 0.6f, 0.05f) << "still on the step";
    EXPECT_LT(Position(stander).x, 11.f);
    Tweens::KillAll();
  }
}

}  // namespace characterpushtest
