#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/data/RateUsShowTimeConstants.h"
#include "support/MatchFixture.h"

namespace matchflowtest {

using engine::Vector3;
using game::Character;
using game::SampleSceneManager;

TEST(RouletteAngle, IsMeasuredFromForwardTowardRightAroundTheVerticalAxis) {
  const struct {
    Vector3 position;
    float angle;
  } cases[] = {
      {{0, 0.5f, 3}, 0}, {{3, 0.5f, 0}, 90}, {{0, 0.5f, -3}, 180}, {{-3, 0.5f, 0}, 270},
      {{3, 0, 3}, 45},   {{0, 0, 0}, 0},     {{0, 7, 0}, 0},        {{-1, 0, 1}, 315},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(SampleSceneManager::GetCharacterAngle(c.position), c.angle, 1e-3)
        << c.position.x << "," << c.position.y << "," << c.position.z;
}

class MatchFlowTest : public ::testing::Test, public testsupport::MatchWorld {
 protected:
  explicit MatchFlowTest(int bots = 3) : MatchWorld(bots) {
    AddResource("coins");
    for (int place = 0; place <= bots; ++place)
      data->GameParams.RatingRewards.push_back(
          AddChest("place_" + std::to_string(place), {}, {testsupport::Res("coins", 100 - place * 10)}));
  }
  game::ResultData& Result() { return player->Temp.Result; }
  int Coins() const { return player->God().GetResourceAmount("coins"); }
  std::string Places() const {
    std::string text;
    for (const auto& p : player->Temp.Result.Places)
      text += (text.empty() ? "" : " ") + std::to_string(p.Place) + (p.IsGod ? "P" : "");
    return text;
  }
};

TEST_F(MatchFlowTest, WithNineBotsTheRingHasTenPointsThirtySevenDegreesApart) {
  data->GameParams.BotsCount = 9;
  LoadArena();
  director->InitRandomPositions();
  const auto& ring = player->Temp.RandomPositions;
  ASSERT_EQ(ring.size(), 10u);
  for (size_t i = 0; i < ring.size(); ++i) {
    const float a = glm::radians(float(i) * 37.f);
    EXPECT_NEAR(ring[i].x, 3 * std::cos(a), 0.05f) << i;
    EXPECT_NEAR(ring[i].z, 3 * std::sin(a), 0.05f) << i;
    EXPECT_NEAR(ring[i].y, 0.f, 0.1f) << i;  // snapped onto the floor's top
  }
}

TEST_F(MatchFlowTest, EveryCharacterStartsOnItsOwnRingPoint) {
  LoadArena();
  StartAndRelease();
  auto living = Living();
  ASSERT_EQ(living.size(), 4u);
  EXPECT_EQ(living.front(), director->UserCharacter());
  for (size_t i = 0; i < living.size(); ++i)
    for (size_t j = i + 1; j < living.size(); ++j)
      EXPECT_GT(glm::distance(living[i]->transform().position(), living[j]->transform().position()), 1.f);
  EXPECT_EQ(player->God().AttemptsCount(), 1);
  EXPECT_TRUE(core::SceneObjectUtils::FindByRootPath("GameMenu")->activeSelf());
}

TEST_F(MatchFlowTest, TheArrowHighlightsOnlyInsideEachCharactersAngleWindow) {
  LoadArena();  // only the player so far
  Character* user = director->UserCharacter();
  user->transform().SetPosition({3, 0.5f, 0});  // 90 degrees; half window (90 + 1) div 2 = 45
  const struct {
    float angle;
    bool hit;
  } cases[] = {{90, true}, {45.5f, true}, {45, false}, {134.9f, true}, {135, false}, {450, true}, {-270, false}};
  for (const auto& c : cases)
    EXPECT_EQ(director->GetCharacterByAngle(c.angle) == user, c.hit) << c.angle;
  user->transform().SetPosition({0, 0.5f, 3});  // 0 degrees: no wrap-around below zero
  EXPECT_EQ(director->GetCharacterByAngle(359), nullptr);
  EXPECT_EQ(director->GetCharacterByAngle(10), user);
}

TEST_F(MatchFlowTest, ThePlayerDyingFirstGetsTheLastPlaceAndItsRewardAtOnce) {
  LoadArena();
  StartAndRelease();
  Freeze();
  director->UserCharacter()->Kill(false);
  EXPECT_EQ(Places(), "3P");
  EXPECT_EQ(Coins(), 70);
  EXPECT_FALSE(player->God().PreviousAttemptWin());
  EXPECT_EQ(player->God().CurrentLevelIndex(), 0);
  // The bots play on; their places fill the table behind the result.
  Bot(0)->Kill(false);
  Bot(0)->Kill(false);
  EXPECT_EQ(Places(), "3P 2 1 0");
  EXPECT_TRUE(director->IsMatchOver());
  EXPECT_EQ(Coins(), 70);
}

TEST_F(MatchFlowTest, ThePlayerDyingAgainstTheLastBotRecordsBothPlaces) {
  LoadArena();
  StartAndRelease();
  Freeze();
  Bot(0)->Kill(false);
  Bot(0)->Kill(false);
  director->UserCharacter()->Kill(false);
  EXPECT_EQ(Places(), "3 2 1P 0");
  EXPECT_EQ(Coins(), 90);
  EXPECT_TRUE(director->IsMatchOver());
}

TEST_F(MatchFlowTest, TheLastBotDyingMakesThePlayerWinAndAdvancesTheLevel) {
  player->God().SetRateUsShowTime(game::RateUsShowTimeConstants::WAIT_FOR_WIN_AND_UPDATE_TIME);
  LoadArena();
  StartAndRelease();
  Freeze();
  for (int i = 0; i < 3; ++i) Bot(0)->Kill(false);
  EXPECT_EQ(Places(), "3 2 1 0P");
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(player->God().CurrentLevelIndex(), 1);
  EXPECT_TRUE(player->God().PreviousAttemptWin());
  EXPECT_EQ(player->God().RateUsShowTime(), int(now) + data->GameParams.RateUsDelay);
  EXPECT_EQ(cameras->CurrentVirtualCameraName(), "ObserverVirtualCamera");

  // Falling to death after the win changes nothing.
  director->UserCharacter()->Kill(true);
  EXPECT_EQ(Places(), "3 2 1 0P");
  EXPECT_EQ(player->God().CurrentLevelIndex(), 1);
  EXPECT_EQ(Coins(), 100);
}

TEST_F(MatchFlowTest, TheCharacterCountFollowsTheLivingCharacters) {
  LoadArena();
  StartAndRelease();
  Freeze();
  auto* label = core::SceneObjectUtils::FindByRootPath("GameMenu.CharactersCount")->GetComponent<engine::Label>();
  EXPECT_EQ(label->text(), "4");  // last set when the third bot joined
  Bot(1)->Kill(false);
  EXPECT_EQ(label->text(), "3");
  director->UserCharacter()->Kill(false);
  EXPECT_EQ(label->text(), "3");  // the player is still counted while it dies
  Bot(0)->Kill(false);
  EXPECT_EQ(label->text(), "1");
}

}  // namespace matchflowtest
