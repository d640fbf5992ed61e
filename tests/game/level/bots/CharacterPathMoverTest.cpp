/*
 * Drives a path follower by hand on an open floor of 12 by 6 cells. SetTarget plans a path, Update
 * turns the corner at the current index into the character's moveDirection, and the tests read
 * back corners, index, query count and direction. Physics steps between the calls matter, because
 * the follower plans at most once per step and the grounded state changes with them.
 */
#include <gtest/gtest.h>

#include "BotFixture.h"
#include "game/level/bots/CharacterPathMover.h"

namespace characterpathmovertest {

using engine::Vector3;
using game::Character;
using game::CharacterPathMover;
using game::CharacterPathMoverStrategyOnPathComplete;

// The follower is driven by hand between physics steps; the character stays where it is put
// (Moveable off) unless a test lets it walk.
class CharacterPathMoverTest : public hf_test::BotFixture {
 protected:
  CharacterPathMoverTest() {
    BuildLevel(navtest::Rows(6, std::string(12, '.')));
    _character = SpawnCharacter("Runner", {1.5f, 0, 1.5f});
    _character->Moveable = false;
    Steps(2);  // settled and grounded
  }
  void Put(Vector3 feet) {
    _character->transform().SetPosition(feet);
    engine::Physics::SyncTransforms();
  }
  // Compares the squared length, so a direction shorter than 0.00001 counts as standing.
  bool Standing() const { return glm::dot(_character->moveDirection, _character->moveDirection) < 1e-10f; }

  Character* _character;
};

TEST_F(CharacterPathMoverTest, ACloseFirstCornerIsSkippedAndStopStandsStillUntilTheTargetMovesAway) {
  CharacterPathMover mover(_character);
  // A direction left from before shows that Update really clears it; from zero, standing still
  // would prove nothing.
  _character->moveDirection = {1, 0, 0};
  mover.SetTarget(Vector3{2.5f, 0, 1.5f});  // one unit away on open floor
  ASSERT_EQ(mover.Corners().size(), 2u);
  EXPECT_EQ(mover.Index(), 2) << "corner 1 is nearer than 1.25: past the end at once";
  mover.Update();
  EXPECT_TRUE(Standing());

  // A new step must begin before the second target, or the limit of one plan per step would hold
  // it back.
  Steps(1);
  mover.SetTarget(Vector3{8.5f, 0, 1.5f});
  EXPECT_EQ(mover.Index(), 1);
  mover.Update();
  // The direction was zero, so a quarter of the way toward +x gives about 0.25, just above the
  // bound.
  EXPECT_GT(_character->moveDirection.x, 0.2f) << "steers a quarter of the way toward the far corner";
}

TEST_F(CharacterPathMoverTest, ReplansOnlyWhenTheTargetMovedAndAtMostOncePerStep) {
  CharacterPathMover mover(_character);
  for (int i = 0; i < 5; ++i) {
    mover.SetTarget(Vector3{8.5f, 0, 3.5f});
    Steps(1);
  }
  EXPECT_EQ(mover.QueryCount(), 1) << "a target that stays put is not planned again";

  mover.SetTarget(Vector3{8.5f, 0, 4.5f});
  mover.SetTarget(Vector3{9.5f, 0, 4.5f});  // moved again within the same step
  EXPECT_EQ(mover.QueryCount(), 2);
  // The refused target is not stored. If it were, the same target in the next step would look
  // unmoved and never be planned.
  EXPECT_EQ(mover.Target(), Vector3(8.5f, 0, 4.5f));
  Steps(1);
  mover.SetTarget(Vector3{9.5f, 0, 4.5f});  // the next step takes it up
  EXPECT_EQ(mover.QueryCount(), 3);
  EXPECT_NEAR(mover.Corners().back().x, 9.5f, 0.05f);
}

TEST_F(CharacterPathMoverTest, FollowingAnObjectTracksWhereItIsNow) {
  CharacterPathMover mover(_character);
  Character* target = SpawnCharacter("Target", {9.5f, 0, 1.5f});
  mover.SetTarget(target->gameObject());
  EXPECT_EQ(mover.ObjectTarget(), target->gameObject());
  EXPECT_NEAR(mover.Corners().back().x, 9.5f, 0.05f);
  target->transform().SetPosition({9.5f, 0, 4.5f});
  Steps(1);
  // The object is handed over again after it moved; this call reads its new position and plans to
  // it.
  mover.SetTarget(target->gameObject());
  EXPECT_NEAR(mover.Corners().back().z, 4.5f, 0.05f);
}

TEST_F(CharacterPathMoverTest, AFailedQueryKeepsTheOldPathAndIndex) {
  CharacterPathMover mover(_character);
  mover.SetTarget(Vector3{10.5f, 0, 4.5f});
  // Halfway between (1.5, 1.5) and (10.5, 4.5), so on the old path and still about 4.7 from its
  // end: there is a corner left to head for.
  Put({6.f, 0, 3.f});
  Steps(1);
  mover.Update();
  mover.Update();
  // A copy, since auto drops a reference; otherwise the later comparison could be of the path with
  // itself.
  const auto corners = mover.Corners();
  const int index = mover.Index();
  Steps(1);
  mover.SetTarget(Vector3{60.f, 0, 60.f});  // nowhere near the mesh
  EXPECT_EQ(mover.Corners(), corners);
  EXPECT_EQ(mover.Index(), index);
  mover.Update();
  EXPECT_FALSE(Standing()) << "still heading along the old path";
}

TEST_F(CharacterPathMoverTest, ACornerReachedInTheAirWaitsForTheLanding) {
  CharacterPathMover mover(_character);
  mover.SetTarget(Vector3{10.5f, 0, 1.5f});
  ASSERT_EQ(mover.Index(), 1);
  const Vector3 corner = mover.Corners()[1];
  Put(corner + Vector3{0, 2.f, 0});  // right above it, falling
  // One step lets the grounded state catch up with the jump in position, while the character is
  // still well above the floor.
  Steps(1);
  ASSERT_FALSE(_character->GetLasIsGrounded());
  _character->moveDirection = {1, 0, 0};
  mover.Update();
  EXPECT_TRUE(Standing());
  // The corner is right below, yet the index must not move on until the character has landed.
  EXPECT_EQ(mover.Index(), 1);

  StepSeconds(1.f);  // lands on the floor under the corner
  ASSERT_TRUE(_character->GetLasIsGrounded());
  mover.Update();
  EXPECT_EQ(mover.Index(), 2);
}

TEST_F(CharacterPathMoverTest, PastTheLastCornerTheStrategyDecides) {
  for (auto strategy :
       {CharacterPathMoverStrategyOnPathComplete::Stop, CharacterPathMoverStrategyOnPathComplete::MoveToTarget}) {
    CharacterPathMover mover(_character);
    mover.Strategy = strategy;
    Steps(1);
    mover.SetTarget(Vector3{1.5f, 0, 2.5f});  // close: past the end at once
    // Points along +x while the target lies along +z, so the outcomes can be told apart: Stop
    // clears the direction, MoveToTarget gives it a z part.
    _character->moveDirection = {1, 0, 0};
    mover.Update();
    if (strategy == CharacterPathMoverStrategyOnPathComplete::Stop)
      EXPECT_TRUE(Standing());
    else
      EXPECT_GT(_character->moveDirection.z, 0.2f) << "turns toward the target itself";
  }
}

TEST_F(CharacterPathMoverTest, NoPathYetLeavesTheDirectionAlone) {
  CharacterPathMover mover(_character);
  // Any direction but zero will do: it shows that Update without a path neither steers nor stops
  // the character.
  _character->moveDirection = {0, 0, 1};
  mover.Update();
  EXPECT_EQ(_character->moveDirection, Vector3(0, 0, 1));
  EXPECT_FALSE(mover.HasPath());
}

}  // namespace characterpathmovertest
