/*
 * Plays the bots inside a started match. One test places three characters by hand and passes the
 * bomb, to see that the search respects the cooldown of the one who gave it; the other lets the
 * match run and checks that bombs change hands while the bots seldom get stuck.
 */
#include <gtest/gtest.h>

#include "game/level/bots/BotHelper.h"
#include "support/MatchFixture.h"

namespace botsinmatchtest {

using engine::Vector3;
using game::BotController;
using game::BotHelper;
using game::Character;

class BotsInMatchTest : public ::testing::Test, public testsupport::MatchWorld {
 protected:
  BotsInMatchTest() : MatchWorld(3) {
    LoadArena();
    StartAndRelease();
  }
  static void Put(Character* c, Vector3 feet) {
    c->transform().SetPosition(feet);
    engine::Physics::SyncTransforms();
  }
};

TEST_F(BotsInMatchTest, TheNewCarrierLeavesTheGiverAloneDuringItsCooldown) {
  Freeze();
  Character* giver = bombs->CurrentCharacter();
  ASSERT_NE(giver, nullptr);
  // The first living character other than the giver becomes the receiver and each later one
  // overwrites farOne, so at least three must be alive.
  Character* receiver = nullptr;
  Character* farOne = nullptr;
  for (Character* c : Living())
    if (c != giver) (receiver ? farOne : receiver) = c;
  // The giver stands right by the receiver, somebody else much farther off, the rest out of reach.
  for (Character* c : Living()) Put(c, {-3.5f, 0, -3.5f});
  Put(receiver, {0.5f, 0, 0.5f});
  // One unit from the receiver, against three for farOne: by distance alone the giver would be
  // chosen, so only its cooldown can turn the search to farOne.
  Put(giver, {1.5f, 0, 0.5f});
  Put(farOne, {0.5f, 0, 3.5f});
  for (Character* c : Living())
    if (c != giver && c != receiver && c != farOne) c->SetInvisible(true);
  bombs->Check(giver, receiver);
  ASSERT_EQ(bombs->CurrentCharacter(), receiver);

  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(BotHelper::FindEnemyForPursuit(&receiver->transform(), 100.f), farOne->gameObject());
  StepSeconds(2.1);  // the cooldown is over
  EXPECT_EQ(BotHelper::FindEnemyForPursuit(&receiver->transform(), 100.f), giver->gameObject());
}

TEST_F(BotsInMatchTest, BotsChaseWithTheBombAndPassItByTouch) {
  const int before = bombs->Passes();
  StepSeconds(6.0);  // within the first fuse
  EXPECT_GT(bombs->Passes(), before) << "the carrier ran somebody down";
  float stuck = 0, trying = 0;
  for (const auto& bot : director->Bots())
    if (bot) {
      stuck += bot->GetComponent<BotController>()->GetStuckTime();
      trying += bot->GetComponent<BotController>()->GetTryingTime();
    }
  // Guards the ratio below, which would also hold for bots that never tried to move, as 0 <= 0.
  EXPECT_GT(trying, 3.f);
  EXPECT_LE(stuck, 0.1f * trying);
}

}  // namespace botsinmatchtest
