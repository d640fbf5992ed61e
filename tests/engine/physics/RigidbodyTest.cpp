/*
 * Drives bodies through the fixture's world and compares them with values worked out by hand. A
 * test sets state through the Rigidbody or the transform, runs steps, then reads both back,
 * because the two can differ until a step has run. The arithmetic relies on one Tick of DT = 0.02
 * s making one physics step, which holds at the default time settings. Velocity is updated before
 * position within a step, so a new speed already counts in the step that makes it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/Instantiate.h"
#include "support/LogCapture.h"

using namespace engine;
using hf_test::PhysicsFixture;

namespace {

class RigidbodyTest : public PhysicsFixture {};

// Steps the body with MovePosition along +X at `speed`, from FixedUpdate like a character.
struct Walker : Component {
  // Units per second.
  float speed = 5;
  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody>();
    // The 0.02 has to equal the fixture's DT, which is protected and cannot be named here. At
    // speed 5 that is 0.1 per step, added to where the body is now, so whatever pushed it back is
    // taken into account.
    rb->MovePosition(rb->position() + Vector3(1, 0, 0) * speed * 0.02f);
  }
};

TEST_F(RigidbodyTest, FallingCapsuleComesToRestStandingOnTheBoxTop) {
  Box("Floor", {0, -0.5f, 0}, {4, 1, 4});
  GameObject* c = Capsule("C", {0, 2, 0});
  auto* rb = c->GetComponent<Rigidbody>();

  // Free fall, integrated step by step: y = y0 - g dt^2 n(n+1)/2.
  Steps(10);
  // The 55 is n(n+1)/2 for n = 10, giving y = 2 - 0.2158 = 1.784. Updating position before
  // velocity would give 45 instead.
  EXPECT_NEAR(c->transform().position().y, 2.f - 9.81f * DT * DT * 55.f, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, -9.81f * DT * 10.f, 1e-4f);

  StepSeconds(2);
  EXPECT_NEAR(c->transform().position().y, 0.f, 0.01f);
  EXPECT_NEAR(c->transform().position().x, 0.f, 1e-4f);
  EXPECT_NEAR(glm::length(rb->velocity()), 0.f, 0.05f);
  // After a step the body and its transform must agree.
  EXPECT_FLOAT_EQ(rb->position().y, c->transform().position().y);
  EXPECT_EQ(c->transform().up(), Vector3(0, 1, 0)) << "frozen rotation stays upright";
}

TEST_F(RigidbodyTest, GravityIsSettableAndCanBeSwitchedOffPerBody) {
  EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
  GameObject* a = Ball("A", {0, 10, 0});
  GameObject* b = Ball("B", {5, 10, 0});
  b->GetComponent<Rigidbody>()->SetUseGravity(false);
  Physics::SetGravity({0, -2, 0});
  Steps(10);
  // The new gravity applies to all ten steps: -2 * 0.02 * 10 = -0.4.
  EXPECT_NEAR(a->GetComponent<Rigidbody>()->velocity().y, -2.f * DT * 10.f, 1e-4f);
  EXPECT_FLOAT_EQ(b->transform().position().y, 10.f);
}

TEST_F(RigidbodyTest, SettingVelocityIsInstantaneous) {
  GameObject* c = Capsule("C", {0, 10, 0});
  auto* rb = c->GetComponent<Rigidbody>();
  Steps(15);
  // Fifteen steps give about -2.94. The jump has to cancel a real fall, or it would not differ
  // from setting 8 on a body at rest.
  ASSERT_LT(rb->velocity().y, -2.f);

  // The character's jump: a velocity change that makes the vertical speed exactly jumpSpeed.
  rb->AddForce({0, 8 - rb->velocity().y, 0}, ForceMode::VelocityChange);
  // Read before any step: the change shows at once instead of waiting for the next one.
  EXPECT_FLOAT_EQ(rb->velocity().y, 8.f);
  const float y = c->transform().position().y;
  Steps(1);
  // Gravity takes its share first, so the body rises at 8 - 0.1962 = 7.8038 and gains about 0.156
  // in this step.
  EXPECT_NEAR(rb->velocity().y, 8.f - 9.81f * DT, 1e-4f);
  EXPECT_NEAR(c->transform().position().y, y + (8.f - 9.81f * DT) * DT, 1e-4f);

  rb->SetVelocity({3, 0, 0});
  EXPECT_EQ(rb->velocity(), Vector3(3, 0, 0));
}

TEST_F(RigidbodyTest, KinematicBodyHoldsItsPlaceAndStartsFromRestWhenDynamicAgain) {
  GameObject* c = Capsule("C", {0, 5, 0});
  auto* rb = c->GetComponent<Rigidbody>();
  Steps(10);
  rb->SetIsKinematic(true);
  const Vector3 held = c->transform().position();
  StepSeconds(0.5f);
  // Exact equality: a kinematic body must not drift at all, though it was falling when it was
  // switched.
  EXPECT_EQ(c->transform().position(), held);

  // A kinematic body follows its transform.
  c->transform().SetPosition({1, 5, 0});
  Steps(1);
  EXPECT_EQ(rb->position(), Vector3(1, 5, 0));

  rb->SetIsKinematic(false);
  // The speed of about -1.96 from before the switch is gone; otherwise the first step below would
  // continue the old fall.
  EXPECT_EQ(rb->velocity(), Vector3(0.f));
  Steps(1);
  EXPECT_NEAR(rb->velocity().y, -9.81f * DT, 1e-4f);
  EXPECT_LT(c->transform().position().y, 5.f);
}

TEST_F(RigidbodyTest, MovePositionLandsAtTheNextStepAndRotationShowsOnTheTransformAfterIt) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* c = Capsule("C", {0, 0, 0});
  auto* rb = c->GetComponent<Rigidbody>();
  Steps(5);

  // The new rotation can be read from the body at once, while the position asked for below is
  // reached only in the next step.
  rb->SetRotation(math::LookRotation({1, 0, 0}));
  rb->MovePosition({0.1f, 0, 0});
  // The transform still shows the previous step: what a character reads as its forward axis.
  EXPECT_EQ(c->transform().forward(), Vector3(0, 0, 1));
  EXPECT_NEAR(rb->position().x, 0.f, 1e-5f);
  EXPECT_NEAR(rb->rotation().x, math::LookRotation({1, 0, 0}).x, 1e-6f);
  Steps(1);
  EXPECT_NEAR(c->transform().position().x, 0.1f, 1e-4f);
  EXPECT_NEAR(c->transform().forward().x, 1.f, 1e-5f);
}

TEST_F(RigidbodyTest, MovePositionIntoAWallIsPushedBackOut) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  Box("Wall", {2.5f, 1, 0}, {1, 2, 4});  // face at x = 2
  GameObject* c = Capsule("C", {0, 0, 0});
  c->AddComponent<Walker>();
  StepSeconds(2);  // 10 units of walking
  // The face at x = 2 minus the radius 0.3 leaves the centre at 1.7, with 0.05 allowed for the
  // overlap that each push into the wall creates.
  EXPECT_LT(c->transform().position().x, 2.f - 0.3f + 0.05f);
  // The lower bound shows that the body did walk up to the wall and was not thrown back.
  EXPECT_GT(c->transform().position().x, 1.5f);
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesDynamicBodies) {
  GameObject* pusher = Capsule("Pusher", {0, 0, 0});
  pusher->GetComponent<Rigidbody>()->SetIsKinematic(true);
  pusher->GetComponent<Rigidbody>()->SetUseGravity(false);
  pusher->AddComponent<Walker>();
  // The gap is 1 - 0.3 - 0.3 = 0.4, so the pusher reaches the ball after about four steps.
  GameObject* ball = Ball("Ball", {1, 0.5f, 0}, 0.3f);
  ball->GetComponent<Rigidbody>()->SetUseGravity(false);
  StepSeconds(1);
  // 50 steps of 0.1: the ball does not slow the kinematic body down.
  EXPECT_NEAR(pusher->transform().position().x, 5.f, 1e-3f);
  EXPECT_GT(ball->transform().position().x, 5.f) << "the ball stays ahead of the pusher";
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsADynamicBody) {
  GameObject* c = Capsule("C", {0, 10, 0});
  Steps(10);
  c->transform().SetPosition({3, 20, 0});
  Steps(1);
  EXPECT_NEAR(c->transform().position().x, 3.f, 1e-5f);
  // One step of falling is far less than half a unit, so y between 19.5 and 20 means that the body
  // took the new place and gravity still acts on it.
  EXPECT_GT(c->transform().position().y, 19.5f);
  EXPECT_LT(c->transform().position().y, 20.f) << "it keeps falling from there";
}

TEST_F(RigidbodyTest, BodyResumesAfterItsObjectIsReactivated) {
  GameObject* c = Capsule("C", {0, 10, 0});
  auto* rb = c->GetComponent<Rigidbody>();
  Steps(10);
  const Vector3 v = rb->velocity();
  c->SetActive(false);
  Steps(10);
  // No gravity is added while the object is inactive, and the velocity is kept through the switch
  // back.
  EXPECT_EQ(rb->velocity(), v);
  c->SetActive(true);
  EXPECT_EQ(rb->velocity(), v);
  Steps(1);
  EXPECT_NEAR(rb->velocity().y, v.y - 9.81f * DT, 1e-4f);
}

TEST_F(RigidbodyTest, SleepingBodyFallsWhenTheBoxUnderItIsDestroyed) {
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {4, 1, 4});
  GameObject* c = Capsule("C", {0, 0, 0});
  StepSeconds(4);
  // The body must really be asleep, or the rest would not show that losing its support wakes it.
  ASSERT_TRUE(c->GetComponent<Rigidbody>()->IsSleeping());
  Object::DestroyImmediate(floor);
  StepSeconds(0.5f);
  // A fall of 25 steps from rest covers 9.81 * 0.0004 * 325, about 1.28, so the limit leaves room
  // for a step or two lost in waking.
  EXPECT_LT(c->transform().position().y, -0.5f);
}

TEST_F(RigidbodyTest, DragSlowsTheBodyEachStep) {
  GameObject* b = Ball("B", {0, 0, 0});
  auto* rb = b->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetDrag(5);
  rb->SetVelocity({10, 0, 0});
  Steps(1);
  // Drag takes a linear share each step: 10 * (1 - 0.1) = 9, not the 9.05 of an exponential decay.
  EXPECT_NEAR(rb->velocity().x, 10.f * (1 - 5 * DT), 1e-4f);
}

TEST_F(RigidbodyTest, StepsFollowTheFixedStepAndTheTimeScale) {
  GameObject* b = Ball("B", {0, 100, 0});
  auto* rb = b->GetComponent<Rigidbody>();
  // Each Tick now adds only 0.01 s of game time, so a fixed step runs on every second one.
  world.time().timeScale = 0.5f;
  Steps(10);  // 0.1 s of game time: five steps of 0.02 s
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.1f, 1e-4f);
  // With the scale at zero no game time passes, so no step runs and the velocity stands still.
  world.time().timeScale = 0;
  Steps(10);
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.1f, 1e-4f);
  world.time().timeScale = 1;
  world.time().fixedDeltaTime = 0.01f;
  Steps(1);  // two steps of 0.01 s
  // 0.1 s from before plus two steps of 0.01 s makes 0.12 s of falling.
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.12f, 1e-4f);
}

TEST_F(RigidbodyTest, TemplateFieldsConfigureBodiesAndColliders) {
  // Comes before Instantiate, which has to turn the "type" names below into components.
  RegisterEngineComponents();
  testsupport::LogCapture log;
  GameObject* go = Instantiate(nlohmann::json::parse(R"({
    "name": "Bot", "layer": 9, "position": [0, 3, 0],
    "components": [
      { "type": "Rigidbody", "mass": 2, "freezeRotation": true, "isKinematic": true, "drag": 0.5 },
      { "type": "CapsuleCollider", "radius": 0.3, "height": 1.0, "center": [0, 0.5, 0] },
      { "type": "SphereCollider", "radius": 0.25, "isTrigger": true },
      { "type": "BoxCollider", "size": [1, 2, 3], "center": [0, 1, 0] }
    ]})"));
  ASSERT_NE(go, nullptr);
  auto* rb = go->GetComponent<Rigidbody>();
  EXPECT_EQ(rb->mass(), 2.f);
  EXPECT_TRUE(rb->freezeRotation());
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_EQ(rb->drag(), 0.5f);
  // The template does not mention gravity, so this is the default.
  EXPECT_TRUE(rb->useGravity());
  auto* capsule = go->GetComponent<CapsuleCollider>();
  EXPECT_EQ(capsule->radius(), 0.3f);
  EXPECT_EQ(capsule->height(), 1.f);
  EXPECT_EQ(capsule->center(), Vector3(0, 0.5f, 0));
  EXPECT_TRUE(go->GetComponent<SphereCollider>()->isTrigger());
  EXPECT_EQ(go->GetComponent<BoxCollider>()->size(), Vector3(1, 2, 3));
  EXPECT_EQ(capsule->attachedRigidbody(), rb);
  // gtest evaluates the streamed message only on failure, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(RigidbodyTest, NonPositiveMassIsLoggedAndClamped) {
  testsupport::LogCapture log;
  auto* rb = Ball("B", {0, 0, 0})->GetComponent<Rigidbody>();
  rb->SetMass(0);
  // Only the sign is promised, not the value that the mass is clamped to.
  EXPECT_GT(rb->mass(), 0.f);
  EXPECT_TRUE(log.Contains("Rigidbody: mass must be above zero"));
}

}  // namespace
