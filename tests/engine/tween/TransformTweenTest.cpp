// Tweens of transforms: world and local moves, the two rotate modes, scale pulses, punches and jumps.
#include <algorithm>
#include <cmath>

#include "engine/tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::RotateMode;
using engine::Transform;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;
namespace math = engine::math;

// For values that pass through the parent's turn and scale and pick up rounding there. Where a
// tween must land exactly, the tests use EXPECT_EQ instead.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTweenTest : public hf_test::TweenFixture {
 protected:
  // A parent moved, turned a quarter about Y and scaled, with a child at its origin.
  void SetUp() override {
    // The base must run first: it resets the tween settings, the default ease among them, that
    // tweens made without SetEase depend on.
    TweenFixture::SetUp();
    parent = &GameObject::Create("Parent")->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(math::Euler(0, 90, 0));
    parent->SetLocalScale(Vector3{2});
    child = &GameObject::Create("Child", parent)->transform();
  }

  // Runs `seconds` and adds up how far the yaw turned, frame by frame, with its sign.
  float TurnDuring(const Transform& t, float seconds) {
    // DeltaAngle makes a step over the 0/360 seam small: 359 to 1 counts as +2. That works only
    // while a frame turns less than 180 degrees. The fastest case, 1440 degrees over 64 frames,
    // averages 22.5 a frame and peaks near 67 in the middle of InOutCubic, where the curve is
    // three times as steep.
    float turned = 0, last = t.localEulerAngles().y;
    for (int i = 0, n = int(std::lround(seconds / kDt)); i < n; ++i) {
      Frames(1);
      const float now = t.localEulerAngles().y;
      turned += math::DeltaAngle(last, now);
      last = now;
    }
    return turned;
  }

  Transform* parent = nullptr;
  Transform* child = nullptr;
};

TEST_F(TransformTweenTest, MoveWorksInWorldOrLocalSpace) {
  Tweens::Move(*child, {10, 0, 4}, 1).SetEase(Ease::Linear);
  Run(0.5f);
  ExpectNear(child->position(), {10, 0, 2});
  Run(0.5f);
  ExpectNear(child->position(), {10, 0, 4});
  ExpectNear(child->localPosition(), {-2, 0, 0});  // 4 ahead in the world is 2 to the left in the turned, doubled parent

  Tweens::LocalMove(*child, {0, 1, 0}, 1);
  Run(1.f);
  EXPECT_EQ(child->localPosition(), (Vector3{0, 1, 0}));
  // The parent's scale doubles the local 1 to 2 in the world, and its turn about Y leaves height
  // alone.
  ExpectNear(child->position(), {10, 2, 0});
}

TEST_F(TransformTweenTest, RotateTurnsTheShortWayOrTheWholeAngle) {
  struct Case {
    const char* name;
    float startYaw;
    float endYaw;  // target, or amount when relative
    RotateMode mode;
    bool relative;
    float turned;  // signed degrees travelled
  };
  // Fast picks the nearest equal heading, so 0 to 270 goes back 90 and 720 is no move at all.
  // FastBeyond360 travels the plain difference, and a relative tween travels the given amount in
  // either mode.
  const Case cases[] = {
      {"fast takes the short way", 0, 270, RotateMode::Fast, false, -90},
      {"fast across north", 350, 10, RotateMode::Fast, false, 20},
      {"fast to a full turn stays put", 0, 720, RotateMode::Fast, false, 0},
      {"beyond 360 turns the whole difference", 0, 270, RotateMode::FastBeyond360, false, 270},
      {"beyond 360 spins twice", 0, 720, RotateMode::FastBeyond360, false, 720},
      {"four turns from the present yaw", 200, 200 + 1440, RotateMode::FastBeyond360, false, 1440},
      {"relative spins fully in fast mode", 30, 720, RotateMode::Fast, true, 720},
      {"relative backwards", 30, -450, RotateMode::FastBeyond360, true, -450},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    child->SetLocalRotation(math::Euler(0, c.startYaw, 0));
    Tween t = Tweens::LocalRotate(*child, {0, c.endYaw, 0}, 1, c.mode).SetEase(Ease::InOutCubic);
    // Set before the first frame, so that endYaw counts as an amount: 720 from a yaw of 30 aims at
    // 750, two full turns on.
    if (c.relative) t.SetRelative();
    EXPECT_NEAR(TurnDuring(*child, 1.f), c.turned, 0.05f);
    // Compared as headings, since the yaw can read back wrapped: 200 + 1440 = 1640 is the same
    // direction as 200.
    EXPECT_NEAR(math::DeltaAngle(child->localEulerAngles().y, c.startYaw + c.turned), 0, 1e-3f);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TransformTweenTest, BeyondFullTurnLeavesTheOtherAxesStill) {
  // A tilted object reads back a roll of 359.99 or so instead of 0.
  for (float yaw : {1.3f, 2.4f, 90.f, 181.7f}) {
    SCOPED_TRACE(yaw);
    child->SetLocalRotation(math::Euler(10, yaw, 0));
    // Only the yaw should travel. If the roll took its plain difference from a start of 359.99 to
    // the 0 given here, it would unwind almost a whole turn along the way.
    Tweens::LocalRotate(*child, {10, yaw + 360, 0}, 1, RotateMode::FastBeyond360);
    float wobble = 0;
    for (int i = 0; i < 64; ++i) {
      // Checked on each of the tween's 64 frames, because a roll that spun a full turn would look
      // right again at the end.
      Frames(1);
      const Vector3 e = child->localEulerAngles();
      wobble = std::max({wobble, std::fabs(math::DeltaAngle(e.x, 10)), std::fabs(math::DeltaAngle(e.z, 0))});
    }
    EXPECT_LT(wobble, 0.01f);
  }
}

TEST_F(TransformTweenTest, WorldRotateAimsInWorldSpace) {
  Tweens::Rotate(*child, {0, 180, 0}, 1);
  Run(1.f);
  EXPECT_NEAR(math::DeltaAngle(child->eulerAngles().y, 180), 0, 1e-3f);
  // The parent already adds 90 degrees of yaw, so a world yaw of 180 leaves 90 for the child's own
  // rotation.
  EXPECT_NEAR(math::DeltaAngle(child->localEulerAngles().y, 90), 0, 1e-3f);
}

TEST_F(TransformTweenTest, RelativeScalePulsesForever) {
  // The winner's row in the results: +0.1 and back, every second.
  Tween pulse = Tweens::Scale(*child, 0.1f, 1).SetRelative().SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutQuad);
  float largest = 0;
  // 640 frames are 10 seconds, five trips up and back. That is enough to show a pulse that drifts
  // because it adds its 0.1 again on later rounds.
  for (int i = 0; i < 64 * 10; ++i) {
    Frames(1);
    largest = std::max(largest, child->localScale().x);
    // The 64th frame (i = 63) ends the first round at 1 + 0.1, and the 128th ends the way back at
    // 1.
    if (i == 63) ExpectNear(child->localScale(), Vector3{1.1f});
    if (i == 127) ExpectNear(child->localScale(), Vector3{1.f});
  }
  EXPECT_NEAR(largest, 1.1f, 1e-5f);
  EXPECT_TRUE(pulse.IsActive());
}

TEST_F(TransformTweenTest, PunchSwingsAroundTheStartAndReturnsExactly) {
  struct Case {
    float elasticity;
    int vibrato;
    int signChanges;  // swings going back past the start
  };
  // With some elasticity, a vibrato of 5 crosses the start 4 times and one of 10 crosses it 9
  // times. With none, the object comes back to the start but never passes it.
  const Case cases[] = {{1.f, 5, 4}, {0.5f, 10, 9}, {0.f, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "elasticity " << c.elasticity << " vibrato " << c.vibrato);
    child->SetLocalPosition({1, 1, 1});
    Tweens::PunchPosition(*child, {0, 1, 0}, 1, c.vibrato, c.elasticity).SetEase(Ease::Linear);
    float lowest = 0, highest = 0, last = 0;
    int changes = 0;
    for (int i = 0; i < 64; ++i) {
      Frames(1);
      const float y = child->localPosition().y - 1;
      lowest = std::min(lowest, y);
      highest = std::max(highest, y);
      // Samples exactly on the start are skipped and `last` keeps the sign before them, so +, 0, -
      // counts as one crossing and +, 0, + as none.
      if (y != 0 && last != 0 && (y > 0) != (last > 0)) ++changes;
      if (y != 0) last = y;
    }
    EXPECT_EQ(changes, c.signChanges);
    EXPECT_LE(highest, 1.f);
    EXPECT_GT(highest, 0.9f);
    // Elasticity limits the backward swing as a share of the punch: 0.5 allows down to -0.5, and 0
    // allows nothing below the start.
    EXPECT_GE(lowest, -c.elasticity);
    EXPECT_EQ(child->localPosition(), (Vector3{1, 1, 1}));
  }
}

TEST_F(TransformTweenTest, PunchScaleOfTheArrowEndsOnItsScale) {
  child->SetLocalScale(Vector3{1.5f});
  Tweens::PunchScale(*child, Vector3{0.25f}, 1, 5, 1);
  float largest = 0;
  for (int i = 0; i < 64; ++i) {
    Frames(1);
    largest = std::max(largest, child->localScale().x);
  }
  // The full punch reaches 1.5 + 0.25 = 1.75. The lower bound of 1.6 makes sure a good part of it
  // shows.
  EXPECT_LE(largest, 1.75f + 1e-5f);
  EXPECT_GT(largest, 1.6f);
  EXPECT_EQ(child->localScale(), Vector3{1.5f});
}

TEST_F(TransformTweenTest, JumpHopsOnTheWayAndLandsOnTheTarget) {
  GameObject* hopper = GameObject::Create("Hopper");
  Transform& t = hopper->transform();
  // Height 1.5, two hops, one second: each hop takes 0.5 s, so its top comes 0.25 s in, when x has
  // covered a quarter of the 4 units.
  Tweens::Jump(t, {4, 0, 0}, 1.5f, 2, 1).SetEase(Ease::Linear);
  Run(0.25f);
  ExpectNear(t.position(), {1, 1.5f, 0});  // top of the first hop
  Run(0.25f);
  ExpectNear(t.position(), {2, 0, 0});  // between the hops
  Run(0.25f);
  ExpectNear(t.position(), {3, 1.5f, 0});
  Run(0.25f);
  EXPECT_EQ(t.position(), (Vector3{4, 0, 0}));

  // The bomb flying into a hand: a local jump to the hold point.
  Tweens::LocalJump(*child, {0, 1, 0}, 1, 1, 1).SetEase(Ease::Linear);
  Run(0.5f);
  // The hop's height of 1 is added to the straight path, which is at 0.5 half way, giving 1.5.
  ExpectNear(child->localPosition(), {0, 1.5f, 0});
  Run(0.5f);
  EXPECT_EQ(child->localPosition(), (Vector3{0, 1, 0}));
}

}  // namespace
