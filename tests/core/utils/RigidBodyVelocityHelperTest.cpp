/*
 * Steps a physics world and checks that the helper reports the velocity a body had before the
 * step, not the one the solver leaves behind. A probe component samples both values inside the
 * contact callback, where they differ. The second test covers where the helper looks for its body
 * and what it reports without one.
 */
#include "core/utils/RigidBodyVelocityHelper.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class RigidBodyVelocityHelperTest : public hf_test::PhysicsFixture {};

// Reads both velocities where the solver has already acted: in the contact callback.
struct ImpactProbe : Component {
  core::RigidBodyVelocityHelper* helper = nullptr;
  Vector3 prevAtImpact{0.f}, bodyAtImpact{0.f};
  bool hit = false;
  void OnCollisionEnter(const Collision&) override {
    // Further contacts, such as a bounce, must not overwrite the first landing's sample.
    if (hit) return;
    hit = true;
    prevAtImpact = helper->PrevVelocity();
    bodyAtImpact = GetComponent<Rigidbody>()->velocity();
  }
};

TEST_F(RigidBodyVelocityHelperTest, KeepsTheFallingSpeedAfterTheLandingStoppedTheBody) {
  Box("Floor", {0, -0.5f, 0}, {4, 1, 4});
  GameObject* ball = Ball("Ball", {0, 3, 0});
  auto* helper = ball->AddComponent<core::RigidBodyVelocityHelper>();
  auto* probe = ball->AddComponent<ImpactProbe>();
  probe->helper = helper;

  // Free fall covers about 11 m in 1.5 s, so the 3 m drop ends well within it.
  StepSeconds(1.5f);
  ASSERT_TRUE(probe->hit);
  EXPECT_LT(probe->prevAtImpact.y, -5.f) << "the speed it fell with";
  EXPECT_GT(probe->bodyAtImpact.y, probe->prevAtImpact.y + 3.f) << "the solver has slowed it by then";
}

TEST_F(RigidBodyVelocityHelperTest, FindsTheBodyOnAChildAndStaysZeroWithout) {
  GameObject* holder = GameObject::Create("Holder");
  GameObject* ball = Ball("Ball", {0, 10, 0});
  ball->transform().SetParent(&holder->transform());
  auto* fromChild = holder->AddComponent<core::RigidBodyVelocityHelper>();
  auto* none = GameObject::Create("Empty")->AddComponent<core::RigidBodyVelocityHelper>();

  Steps(5);
  // Stored before each step: four steps of gravity when the fifth begins.
  EXPECT_NEAR(fromChild->PrevVelocity().y, -9.81f * DT * 4, 1e-4f);
  EXPECT_EQ(none->PrevVelocity(), Vector3(0.f));
}

}  // namespace
