// Moving particles: how many are emitted and when, how long they live, how they move and look
// over their life. Fixed seeds, fixed steps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Instantiate.h"
#include "support/LogCapture.h"

namespace particletest {

using namespace engine;

// Gives each test a World and one system with a 1 s cycle and 0.5 s lifetimes; systems a test
// creates itself start from the component's defaults. World is a member, so it exists before the
// constructor body creates the first object.
class ParticleEmissionTest : public testing::Test {
 protected:
  static constexpr float DT = 0.02f;
  ParticleEmissionTest() {
    RegisterRenderComponents();
    ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    ps->duration = 1;
    ps->startLifetime = 0.5f;
  }
  // Time moves only here, 0.02 s a frame, so 50 frames make a second and a rate of 50 gives one
  // particle a frame.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Tick(DT);
  }

  World world;
  ParticleSystem* ps;
};

TEST_F(ParticleEmissionTest, BurstAtPlayThenRateWhilePlayingAndEachDiesAtItsLifetime) {
  ps->burstCount = 12;
  ps->rateOverTime = 50;
  ps->Play();
  EXPECT_EQ(ps->particles().size(), 12u) << "the burst comes at once";
  // The counts add up frame by frame: 12 + 10 = 22, then at frame 25 only the 25 rate particles
  // remain. Frame 51 is at 1.02 s, past the cycle, and 26 more frames (0.52 s) outlast the 0.5 s
  // lifetime of the last one emitted.
  Run(10);  // 0.2 s at 50/s
  EXPECT_EQ(ps->particles().size(), 22u);
  Run(15);  // 0.5 s: the burst has died, the rate keeps 25 alive
  EXPECT_EQ(ps->particles().size(), 25u);
  Run(26);  // past 1 s: the cycle ends, emission stops
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_GT(ps->particles().size(), 0u) << "a stopped system lets its particles finish";
  for (const auto& p : ps->particles()) EXPECT_LT(p.age, p.lifetime);
  Run(26);
  EXPECT_TRUE(ps->particles().empty());
}

TEST_F(ParticleEmissionTest, RateOverDistanceEmitsOnlyWhileTheSystemMoves) {
  ps->rateOverDistance = 5;
  ps->duration = 10;
  ps->startLifetime = 10;
  ps->Play();
  Run(10);
  EXPECT_TRUE(ps->particles().empty()) << "standing still";
  for (int i = 0; i < 10; ++i) {
    // The move comes before the tick so that the tick sees it: 0.2 units at 5 a unit is one
    // particle a frame. The 10 s lifetime keeps any from dying during the count.
    ps->transform().Translate({0.2f, 0, 0}, Space::World);
    Run(1);
  }
  EXPECT_EQ(ps->particles().size(), 10u) << "2 units at 5 a unit";
}

TEST_F(ParticleEmissionTest, LoopingBurstsEveryCycleAndTheCapHolds) {
  ps->loop = true;
  ps->duration = 0.3f;
  ps->startLifetime = 10;
  ps->burstCount = 4;
  ps->maxParticles = 10;
  ps->Play();
  // Bursts fall at 0, 0.3 and 0.6 s. Frame 16 is at 0.32 s, giving 8; frame 31 is at 0.62 s, where
  // only 2 of the third burst's 4 fit under the cap.
  Run(16);  // 0.32 s: a second burst
  EXPECT_EQ(ps->particles().size(), 8u);
  Run(15);  // a third would make 12: capped
  EXPECT_EQ(ps->particles().size(), 10u);
}

TEST_F(ParticleEmissionTest, SameSeedSameParticlesAndEachPlayDiffers) {
  ParticleSystem* twin = GameObject::Create("Twin")->AddComponent<ParticleSystem>();
  for (ParticleSystem* s : {ps, twin}) {
    s->burstCount = 5;
    s->startSpeed = 3;
    s->speedRandom = 0.5f;
    s->shapeRadius = 1;
    s->seed = 42;
    s->Play();
  }
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(ps->particles()[i].velocity, twin->particles()[i].velocity);
  // Copied by value, because the next Play may change the particle list. The seed stays 42, so the
  // difference must come from playing again.
  const Vector3 first = ps->particles()[0].velocity;
  ps->Play();
  EXPECT_NE(ps->particles().back().velocity, first) << "a replayed blast is not a copy of the last";
}

TEST_F(ParticleEmissionTest, ParticlesFlyFromWhereTheyWereEmittedWithinTheirCone) {
  ps->transform().SetPosition({5, 1, 0});
  ps->burstCount = 50;
  ps->startSpeed = 2;
  ps->spread = 30;
  ps->gravity = 10;
  ps->Play();
  for (const auto& p : ps->particles()) {
    EXPECT_EQ(p.position, Vector3(5, 1, 0));
    EXPECT_NEAR(glm::length(p.velocity), 2.f, 1e-4f);
    // The cone opens around +Y, so at 30 degrees the upward part of a speed of 2 is at least 2 *
    // cos 30 = 1.73.
    EXPECT_GE(p.velocity.y, 2.f * std::cos(glm::radians(30.f)) - 1e-4f) << "no wider than the spread";
  }
  ps->transform().SetPosition({-5, 0, 0});  // world space: the live ones stay put
  // In 0.2 s a particle drifts sideways by at most 2 * sin 30 * 0.2 = 0.2, so x stays near 5
  // unless it followed the system. Gravity takes 10 * 0.2 = 2 off the upward speed, which is less
  // than 2 for a direction off the vertical.
  Run(10);
  for (const auto& p : ps->particles()) {
    EXPECT_GT(p.position.x, 4.f);
    EXPECT_LT(p.velocity.y, 0.f) << "gravity has turned them down";
  }
}

TEST_F(ParticleEmissionTest, SizeAndAlphaFollowTheLifeAndTheFarthestDrawFirst) {
  ps->burstCount = 1;
  ps->startLifetime = 1;
  ps->startSize = 0.4f;
  ps->startColor = {1, 0.5f, 0, 0.8f};
  ps->endSize = 3;
  ps->endAlpha = 0;
  ps->Play();
  Run(25);  // half the life
  std::vector<ParticleSystem::Billboard> out;
  ps->AppendBillboards(out);
  ASSERT_EQ(out.size(), 1u);
  // endSize and endAlpha multiply the starting values: halfway, size is 0.4 times 2 (between 1 and
  // 3) and alpha is 0.8 times 0.5 (between 1 and 0).
  EXPECT_NEAR(out[0].size, 0.4f * 2, 1e-3f);
  EXPECT_NEAR(out[0].color.a, 0.4f, 1e-3f);
  EXPECT_EQ(out[0].color.g, 0.5f);

  ParticleSystem* near = GameObject::Create("Near")->AddComponent<ParticleSystem>();
  near->transform().SetPosition({0, 0, -8});
  near->burstCount = 1;
  near->Play();
  // The nearer system, 2 units from the eye against 10, is passed first, so the order must come
  // from sorting. Gather also replaces what out held: the billboard from above would otherwise
  // make three.
  ParticleRenderer::Gather({near, ps}, {0, 0, -10}, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].position.z, 0.f) << "blended back to front";
}

TEST_F(ParticleEmissionTest, HidingTheEffectDropsItsParticlesAndShowingItBurstsAgain) {
  // Has to exist before Instantiate to catch what reading the JSON logs.
  testsupport::LogCapture log;
  GameObject* go = Instantiate(nlohmann::json::parse(R"({"name": "Blast",
      "components": [{"type": "ParticleSystem", "duration": 1, "playOnAwake": true}],
      "children": [{"name": "Debris", "components": [{"type": "ParticleSystem", "duration": 1,
        "playOnAwake": true, "burstCount": 9, "rateOverTime": 0, "startLifetime": 0.8, "startSpeed": 6,
        "speedRandom": 0.5, "startSize": 0.2, "sizeRandom": 0.5, "gravity": 12, "drag": 1, "spread": 70,
        "shapeRadius": 0.3, "endSize": 0.5, "endAlpha": 0.5, "startColor": [0.5, 0.3, 0.2],
        "startColorAlt": [0, 0, 0], "randomColor": true, "maxParticles": 64, "lifetimeRandom": 0.2,
        "seed": 7}]}]})"));
  ASSERT_TRUE(go);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  auto* debris = go->transform().GetChild(0)->gameObject()->GetComponent<ParticleSystem>();
  EXPECT_EQ(debris->gravity, 12);
  EXPECT_EQ(debris->seed, 7u);
  EXPECT_EQ(debris->particles().size(), 9u);
  // 0.2 s is well inside the lifetimes, so the empty list below comes from hiding, not age. Only
  // the parent is switched, and the child's system has to react.
  Run(10);
  go->SetActive(false);
  EXPECT_TRUE(debris->particles().empty());
  go->SetActive(true);
  EXPECT_EQ(debris->particles().size(), 9u);
}

}  // namespace particletest
