/*
 * Checks that the table of ignored layer pairs decides which objects collide or trigger. The table
 * is symmetric, so either order of the two layers names the same pair. Tests change the table or
 * an object's layer, in some cases while shapes already touch, then step the simulation and look
 * at where the balls end up and what the recorders heard.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "support/LogCapture.h"

using namespace engine;
using hf_test::PhysicsFixture;

namespace {

constexpr int CELL = 8, CHARACTER = 9;

class LayerCollisionTest : public PhysicsFixture {};

TEST_F(LayerCollisionTest, IgnoringAPairOfLayersWorksWhicheverWayItIsNamed) {
  for (auto [first, second] : {std::pair{CELL, CHARACTER}, std::pair{CHARACTER, CELL}}) {
    SCOPED_TRACE(testing::Message() << "ignore(" << first << ", " << second << ")");
    // Each pass works in a world of its own, so objects from the first order cannot affect the
    // second.
    World local;
    Physics::IgnoreLayerCollision(first, second);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(CELL, CHARACTER));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(CHARACTER, CELL));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(CELL, CELL));

    Box("Floor", {0, -0.5f, 0}, {4, 1, 4}, CELL);
    GameObject* through = Ball("Through", {0, 1, 0}, 0.5f, true, CHARACTER);
    // The control ball on layer 0 must still rest on the same floor, at its radius of 0.4.
    GameObject* stays = Ball("Stays", {1.5f, 1, 0}, 0.4f, true, 0);
    Record(through);
    Steps(50);
    EXPECT_LT(through->transform().position().y, -1.f);
    EXPECT_NEAR(stays->transform().position().y, 0.4f, 0.02f);
    // The message is built only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(contacts.empty()) << contacts.front();
  }
}

TEST_F(LayerCollisionTest, ChangesApplyToPairsAlreadyTouching) {
  Box("Floor", {0, -0.5f, 0}, {4, 1, 4}, CELL);
  GameObject* ball = Ball("Ball", {0, 0.5f, 0}, 0.5f, true, CHARACTER);
  StepSeconds(1);
  ASSERT_NEAR(ball->transform().position().y, 0.5f, 0.02f);

  // The ball has already settled, so the change must end an existing contact and set the ball
  // falling again.
  Physics::IgnoreLayerCollision(CHARACTER, CELL);
  Steps(10);
  EXPECT_LT(ball->transform().position().y, 0.4f);

  // Colliding again: the ball, now overlapping the floor, is pushed back out on top.
  Physics::IgnoreLayerCollision(CELL, CHARACTER, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(CHARACTER, CELL));
  StepSeconds(1);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
}

TEST_F(LayerCollisionTest, ObjectMovedToAnIgnoredLayerStopsColliding) {
  Physics::IgnoreLayerCollision(CELL, CHARACTER);
  Box("Floor", {0, -0.5f, 0}, {4, 1, 4}, CELL);
  GameObject* ball = Ball("Ball", {0, 0.5f, 0});
  StepSeconds(1);
  ASSERT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
  ball->SetLayer(CHARACTER);
  Steps(10);
  EXPECT_LT(ball->transform().position().y, 0.4f);
}

TEST_F(LayerCollisionTest, TriggersFollowTheMatrixToo) {
  Physics::IgnoreLayerCollision(CHARACTER, 10);
  GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 10);
  zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
  GameObject* ball = Ball("Ball", {0, 0, 0}, 0.3f, true, CHARACTER);
  // Without gravity the ball stays inside the zone, so only the layer change can bring about the
  // enter.
  ball->GetComponent<Rigidbody>()->SetUseGravity(false);
  Record(zone);
  Steps(2);
  EXPECT_TRUE(contacts.empty());
  ball->SetLayer(0);
  Steps(1);
  EXPECT_EQ(contacts, std::vector<std::string>{"Zone enter Ball"});
}

TEST_F(LayerCollisionTest, LayerNumbersOutsideTheRangeAreRefused) {
  testsupport::LogCapture log;
  Physics::IgnoreLayerCollision(3, 32);
  Physics::IgnoreLayerCollision(-1, 3);
  // One line for each refused call: 32 is just past the top of the range and -1 just below it.
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_TRUE(log.Contains("Physics.IgnoreLayerCollision: layer numbers must be from 0 to 31"));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 32));
  // A valid pair that shares layer 3 with both refused calls must be left unchanged.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 3));
}

}  // namespace
