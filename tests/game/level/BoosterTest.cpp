/*
 * Checks what a booster does to a character, and when pickups and rewarded boosters start and end
 * in a match. The fixture sets the booster delays and offers two boosters, a shield that makes its
 * owner invisible and a speedup that adds 3 to the speed. Each test loads the arena first; those
 * that depend on timing also call Release and step the clock to just before and just after an
 * expected moment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "game/data/BoosterStaticData.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/level/BoosterController.h"
#include "support/MatchFixture.h"

namespace boostertest {

using game::BoosterStaticData;
using game::Character;

std::shared_ptr<BoosterStaticData> MakeBooster(const char* ident, float speedDelta, bool invisible) {
  auto booster = std::make_shared<BoosterStaticData>(ident, "Boosters");
  booster->SpeedDelta = speedDelta;
  booster->Invisible = invisible;
  return booster;
}

class BoosterTest : public ::testing::Test, public testsupport::MatchWorld {
 protected:
  BoosterTest() : MatchWorld(3) {
    auto& params = data->GameParams;
    params.Boosters = {shield, speedup};
    params.AttemptsToStartShowBooster = {0, 2};
    params.MatchBoostersStartShowDelay = 3;
    params.MatchBoostersBetweenShowDelay = 4;
    params.MatchBoosterDuration = 5;
    params.RewardedBoosterDuration = 8;
    params.BombTime = 1000;  // no explosion gets in the way
  }
  // Released, with the bots' brains off so nobody walks unless told to.
  void Release() {
    StartAndRelease();
    for (Character* c : Living()) {
      c->moveDirection = engine::Vector3{0};
      if (auto* brain = c->GetComponent<game::BotController>()) brain->SetEnabled(false);
    }
  }

  std::shared_ptr<BoosterStaticData> shield = MakeBooster("Shield", 0, true);
  std::shared_ptr<BoosterStaticData> speedup = MakeBooster("Speedup", 3, false);
};

TEST_F(BoosterTest, ASecondBoosterRestoresTheBaseBeforeApplyingAndTheEndRestoresExactly) {
  LoadArena();
  Release();
  Character* bot = Bot(0);
  ASSERT_FLOAT_EQ(bot->speed, 5.f);
  bot->ActivateBooster(speedup, 5, false);
  EXPECT_FLOAT_EQ(bot->speed, 8.f);
  StepSeconds(2);
  bot->ActivateBooster(MakeBooster("Faster", 2, true), 5, false);  // interrupts: 5 + 2, not 8 + 2
  EXPECT_FLOAT_EQ(bot->speed, 7.f);
  EXPECT_TRUE(bot->Invisible());
  StepSeconds(4.9);  // the first booster's end has passed and changes nothing
  EXPECT_FLOAT_EQ(bot->speed, 7.f);
  // The second booster began at 2 s and lasts until 7 s; the steps so far reach 6.9 s and this one
  // 7.1 s.
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(bot->speed, 5.f);
  EXPECT_FALSE(bot->Invisible());
  EXPECT_FALSE(bot->IsBoosterActivated());
}

TEST_F(BoosterTest, ABoosterTakenWhileClimbingStillEndsOnTime) {
  LoadArena();
  Release();
  Character* bot = Bot(0);
  bot->Moveable = false;  // as during a climb
  bot->ActivateBooster(shield, 5, false);
  // The end of the shield has to come from its own 5 s and not depend on whether the character
  // could move when it was taken.
  bot->Moveable = true;
  StepSeconds(5.1);
  EXPECT_FALSE(bot->Invisible()) << "a shield that never ends makes its owner immune to the bomb";
  EXPECT_FALSE(bot->IsBoosterActivated());
}

TEST_F(BoosterTest, ARewardedBoosterTakenInTheMenuCountsFromTheRelease) {
  LoadArena();
  boosters->ActivateBooster(speedup);
  Character* user = director->UserCharacter();
  EXPECT_TRUE(boosters->IsBoosterActivated());
  EXPECT_TRUE(engine::Tweens::IsTweening(&user->transform()));  // the four-turn spin
  StepSeconds(10);  // waiting in the menu does not use it up
  EXPECT_TRUE(boosters->IsBoosterActivated());
  Release();
  // The rewarded duration is 8 s from the release, so 7.9 s still shows 5 + 3 and 8.1 s is back at
  // 5.
  StepSeconds(7.9);
  EXPECT_FLOAT_EQ(user->speed, 8.f);
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(user->speed, 5.f);
  EXPECT_FALSE(boosters->IsBoosterActivated());
}

TEST_F(BoosterTest, OnlyBoostersWhoseAttemptThresholdIsPassedAppear) {
  LoadArena();
  // The attempts must exceed the threshold: 2 is not above the speedup's 2, so it first appears at
  // 3, and 0 attempts offer nothing because even the shield needs more than 0.
  const struct {
    int attempts;
    std::set<std::string> offered;
  } cases[] = {{1, {"Shield"}}, {2, {"Shield"}}, {3, {"Shield", "Speedup"}}, {0, {}}};
  for (const auto& c : cases) {
    player->God().SetAttemptsCount(c.attempts);
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
      // Cleared before each draw, or a pickup left active by an earlier one would be counted when
      // nothing is offered.
      boosters->HideBooster();
      boosters->GenerateRandomBooster();
      if (boosters->BoosterContainer()->activeSelf()) seen.insert(boosters->CurrentBooster()->Ident);
    }
    EXPECT_EQ(seen, c.offered) << "attempts " << c.attempts;
  }
}

TEST_F(BoosterTest, ThePickupStandsAtHeightZeroAndTheFirstCharacterToTouchItTakesIt) {
  LoadArena();
  Release();  // attempts 1: only the shield is eligible
  engine::GameObject* pickup = boosters->BoosterContainer();
  StepSeconds(2.9);
  EXPECT_FALSE(pickup->activeSelf());
  StepSeconds(0.2);
  ASSERT_TRUE(pickup->activeSelf());
  EXPECT_EQ(pickup->transform().position().y, 0.f);

  Character* bot = Bot(1);
  bot->rigidbody()->SetPosition(pickup->transform().position() + engine::Vector3{0, 0.05f, 0});
  StepSeconds(0.1);
  EXPECT_FALSE(pickup->activeSelf());
  EXPECT_TRUE(bot->Invisible());
  EXPECT_TRUE(bot->IsBoosterActivated());
  // The next one appears when the taken booster has run out and the pause has passed.
  StepSeconds(5 + 4 - 0.3);
  // Shield and pause make the next pickup due 9 s after the touch, which fell within the 0.1 s
  // step: at most 8.8 s have passed here, and at least 9 s after the next step.
  EXPECT_FALSE(pickup->activeSelf());
  StepSeconds(0.3);
  EXPECT_TRUE(pickup->activeSelf());
}

}  // namespace boostertest
