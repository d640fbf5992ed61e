/*
 * Tests camera shakes from the source that raises them to the picture that is shown. A source
 * emits an impulse, a listener on a view or on the brain adds its offset to the camera state, and
 * the tests measure that offset frame by frame. Time moves only through Frames or Tick, so every
 * check lands at a known moment of the envelope. The last two tests take the envelope and the
 * noise function alone, without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CameraFixture.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/camera/ImpulseManager.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/math/Random.h"

namespace cameratest {
namespace {

class ImpulseTest : public CameraFixture {
 protected:
  // The base goes first because it makes the camera and brain. The envelope lasts 0.05 + 0.1 + 0.5
  // = 0.65 s, a length the tests below count on. The closing frame lets the brain show the view
  // before a shake starts.
  void SetUp() override {
    CameraFixture::SetUp();
    view = View("View", 10, {0, 10, 0});
    view->gameObject()->AddComponent<ImpulseListener>();
    source = GameObject::Create("ImpulseSource")->AddComponent<ImpulseSource>();
    source->Envelope = {0.05f, 0.1f, 0.5f};
    Frames(1);
  }
  // Offsets of the shown view from the still view, one per frame.
  std::vector<Vector3> Shake(float seconds) {
    std::vector<Vector3> out;
    // Seconds are rounded to whole frames of 1/64 s: 0.65 s is 41.6 frames, so 42 are run and the
    // last one falls just after the envelope's end.
    for (int i = 0, n = int(std::lround(seconds / kDt)); i < n; ++i) {
      Frames(1);
      out.push_back(Shown() - view->transform().position());
    }
    return out;
  }
  static float Largest(const std::vector<Vector3>& offsets) {
    float m = 0;
    for (const Vector3& o : offsets) m = std::max(m, glm::length(o));
    return m;
  }

  VirtualCamera* view = nullptr;
  ImpulseSource* source = nullptr;
};

TEST_F(ImpulseTest, ShakeIsPushedAlongTheVelocityAndDiesOutToExactlyNothing) {
  source->GenerateImpulseAt({0, 0, 0}, {0, -1, 0});
  const std::vector<Vector3> offsets = Shake(0.65f);
  // Straight down first, and only along the push.
  EXPECT_LT(offsets[0].y, 0);
  // Two frames are about 0.031 s, still inside the 0.05 s attack, so the push has to be growing.
  EXPECT_LT(offsets[1].y, offsets[0].y);
  for (const Vector3& o : offsets) {
    EXPECT_EQ(o.x, 0);
    EXPECT_EQ(o.z, 0);
  }
  EXPECT_GT(Largest(offsets), 0.3f);
  // The view itself never shakes: only what it hands the brain.
  EXPECT_EQ(view->transform().position(), Vector3(0, 10, 0));

  const std::vector<Vector3> after = Shake(0.2f);
  // Compared exactly: a finished shake must leave no residue, however small.
  EXPECT_EQ(Largest(after), 0.f);
  EXPECT_TRUE(ImpulseManager::Current()->Events().empty());  // spent shakes are dropped
}

// Full strength holds up to the radius of 5 and then fades over the next 10 units. At distance 10
// the share is 1 - (10 - 5) / 10 = 0.5, and from 15 on it is 0.
TEST_F(ImpulseTest, StrengthFallsWithDistanceAndScalesWithGain) {
  source->ImpactRadius = 5;
  source->DissipationDistance = 10;
  source->GenerateImpulseAt({0, 0, 0}, {0, -2, 0});
  // Six frames are about 0.094 s, between the end of the attack at 0.05 s and the start of the
  // decay at 0.15 s.
  Frames(6);  // well into the shake
  // This listener is applied by hand to a made-up state. No frame passes between the calls, so all
  // cases sample the same instant and differ only in place and gain.
  auto* listener = GameObject::Create("Listener")->AddComponent<ImpulseListener>();
  auto shakeAt = [&](const Vector3& p, float gain) {
    CameraState state{p};
    listener->Gain = gain;
    listener->Apply(state);
    return state.position - p;
  };
  const Vector3 full = shakeAt({0, 0, 0}, 1);
  // Without a real shake here, the comparisons below would hold trivially as zero against zero.
  ASSERT_LT(full.y, -0.1f);
  struct Case {
    Vector3 at;
    float gain, share;
  };
  // The point {8, 0, 6} is 10 away, so its share of 0.5 times the gain of 2 gives 1 again.
  for (Case c : {Case{{0, 5, 0}, 1, 1}, Case{{0, 0, 0}, 0.5f, 0.5f}, Case{{0, 10, 0}, 1, 0.5f},
                 Case{{8, 0, 6}, 2, 1}, Case{{0, 0, 15}, 1, 0}, Case{{0, 0, 40}, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << "," << c.at.z);
    const Vector3 shake = shakeAt(c.at, c.gain);
    EXPECT_NEAR(shake.y, full.y * c.share, 1e-5f);
    EXPECT_EQ(shake.x, 0);
  }
}

TEST_F(ImpulseTest, ShakesAreRepeatableAndLeaveTheSharedRandomAlone) {
  // Each run builds its own world, and the second impulse starts one frame after the first so that
  // two shakes overlap.
  auto run = [](std::vector<Vector3>& out) {
    World own;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<CameraBrain>();
    cam->AddComponent<ImpulseListener>();
    GameObject::Create("View")->AddComponent<VirtualCamera>();
    auto* source = GameObject::Create("Source")->AddComponent<ImpulseSource>();
    own.Tick(kDt);
    source->GenerateImpulse(1);
    own.Tick(kDt);
    source->GenerateImpulse(0.5f);
    for (int i = 0; i < 40; ++i) {
      own.Tick(kDt);
      out.push_back(cam->transform().position());
    }
  };
  // The draw that follows seed 7 is noted, then the seed is set again. If a shake took even one
  // number from the shared generator, the last check would see a different draw.
  Random::InitState(7);
  const std::uint32_t expectedDraw = Random::NextUInt();
  Random::InitState(7);
  std::vector<Vector3> first, second;
  run(first);
  run(second);
  EXPECT_EQ(first, second);
  EXPECT_EQ(Random::NextUInt(), expectedDraw);
}

TEST_F(ImpulseTest, ListenerOnTheBrainShakesWhatIsShown) {
  // With the view's listener gone, any shake that is shown comes from the one beside the brain.
  Object::DestroyImmediate(view->GetComponent<ImpulseListener>());
  brain->gameObject()->AddComponent<ImpulseListener>();
  source->GenerateImpulse(1);
  const std::vector<Vector3> offsets = Shake(0.3f);
  EXPECT_GT(Largest(offsets), 0.3f);
  // The brain's own view of the state stays clean, so a blend started now would not freeze a shake.
  EXPECT_EQ(brain->CurrentCameraState().position, Vector3(0, 10, 0));
}

TEST_F(ImpulseTest, EnvelopeRisesHoldsAndFallsToZero) {
  const ImpulseEnvelope e{0.1f, 0.2f, 0.3f};
  struct Case {
    float t, expected;
  };
  // The attack ends at 0.1, the hold at 0.3 and the decay at 0.6. At 0.45 half of the decay has
  // passed, which gives 0.5.
  for (Case c : {Case{-0.01f, 0}, Case{0, 0}, Case{0.05f, 0.5f}, Case{0.1f, 1}, Case{0.25f, 1}, Case{0.45f, 0.5f},
                 Case{0.6f, 0}, Case{5, 0}}) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(e.Value(c.t), c.expected, 1e-4f);
  }
  EXPECT_EQ(ImpulseEnvelope({0, 0.1f, 0}).Value(0), 1.f);  // no attack: full strength at once
}

TEST_F(ImpulseTest, NoiseIsSmoothBoundedAndStartsFromRest) {
  EXPECT_EQ(CameraNoise::Value(1234, 0), 0.f);
  float previous = CameraNoise::Value(1234, -20.f);
  bool differs = false;
  // Walks from -20 to 20, so negative inputs are covered as well. A slope of 3 over a step of 0.01
  // allows a change of 0.03, and the limit of 0.04 leaves room for rounding.
  for (int i = 1; i <= 4000; ++i) {
    const float x = float(i) * 0.01f - 20.f;
    const float v = CameraNoise::Value(1234, x);
    EXPECT_LE(std::fabs(v), 1.f);
    EXPECT_LT(std::fabs(v - previous), 0.04f);  // slope at most 1.5 × 2 per unit, steps of 0.01
    // Another seed must give another curve at some point, though single values may coincide.
    differs |= v != CameraNoise::Value(99, x);
    previous = v;
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace cameratest
