/*
 * Plays matches in a test arena from the count-down to the last death and checks what the director
 * leaves behind: start positions, cameras, places, coins, level progress and windows. Most tests
 * load the arena, start the match and run it past the count-down, freeze it, and then kill
 * characters in a chosen order. Places count down from the number of bots, so with three bots the
 * first one out gets 3 and the winner 0. A place is also the index of its reward.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/platform/Network.h"
#include "game/data/RateUsShowTimeConstants.h"
#include "game/level/UserController.h"
#include "core/managers/GifManager.h"
#include "core/managers/SlowMotionManager.h"
#include "game/ui/ResultWindow.h"
#include "game/ui/StartWindow.h"
#include "support/MatchFixture.h"

namespace matchflowtest {

using engine::Vector3;
using game::Character;
using game::SampleSceneManager;

// The angles agree with atan2(x, z) in degrees, brought into 0 to 360: (-1, 0, 1) gives -45 and so
// 315. Height plays no part, and a character on the axis itself counts as 0.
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

// The share is (bots - living) / bots: 4 of 9 living means 5/9, 55.6 and so 56. The cases with 8
// bots fall on halves: 87.5 goes up to 88 and 37.5 to 38, but 62.5 goes down to 62. No bots at all
// gives 0 instead of a division by zero.
TEST(LevelFailProgress, IsTheShareOfBotsOutRoundedHalfToEven) {
  const struct {
    int living, bots, progress;
  } cases[] = {{4, 9, 56}, {9, 9, 0}, {0, 9, 100}, {1, 8, 88}, {3, 8, 62}, {5, 8, 38}, {0, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(SampleSceneManager::GetLevelFailProgress(c.living, c.bots), c.progress) << c.living << "/" << c.bots;
}

class MatchFlowTest : public ::testing::Test, public testsupport::MatchWorld {
 protected:
  // One reward for each place, the player's included: with 3 bots the places 0 to 3 pay 100, 90,
  // 80 and 70 coins. A test that raises BotsCount afterwards still has only these four rewards.
  explicit MatchFlowTest(int bots = 3) : MatchWorld(bots) {
    AddResource("coins");
    for (int place = 0; place <= bots; ++place)
      data->GameParams.RatingRewards.push_back(
          AddChest("place_" + std::to_string(place), {}, {testsupport::Res("coins", 100 - place * 10)}));
  }
  game::ResultData& Result() { return player->Temp.Result; }
  int Coins() const { return player->God().GetResourceAmount("coins"); }
  // Writes the places in the order they were recorded, with a P after the player's: "3P 2" means
  // that the player went out first and a bot second.
  std::string Places() const {
    std::string text;
    for (const auto& p : player->Temp.Result.Places)
      text += (text.empty() ? "" : " ") + std::to_string(p.Place) + (p.IsGod ? "P" : "");
    return text;
  }
};

// A tenth of the circle is 36 degrees, and one more makes 37, so the last point lies at 9 x 37 =
// 333 and doesn't meet the first.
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
  // The player and three bots.
  ASSERT_EQ(living.size(), 4u);
  EXPECT_EQ(living.front(), director->UserCharacter());
  for (size_t i = 0; i < living.size(); ++i)
    for (size_t j = i + 1; j < living.size(); ++j)
      EXPECT_GT(glm::distance(living[i]->transform().position(), living[j]->transform().position()), 1.f);
  EXPECT_EQ(player->God().AttemptsCount(), 1);
  EXPECT_TRUE(core::SceneObjectUtils::FindByRootPath("GameMenu")->activeSelf());
  // After the count-down the game view follows the player.
  EXPECT_EQ(cameras->CurrentVirtualCameraName(), "GameVirtualCamera");
  EXPECT_EQ(cameras->CurrentCameraTarget(), director->UserCharacter()->gameObject());
}

TEST_F(MatchFlowTest, TheGetReadyBannerShowsThroughTheCountDownAndIsGoneWhenTheFuseRuns) {
  LoadArena();
  // Starts as true, so the test fails if the release never signals.
  bool bannerAtRelease = true;
  director->MatchStarted.Subscribe([&] { bannerAtRelease = ui->HasWindow<game::StartWindow>(); });
  bool bannerSeen = false;
  director->StartMatch();
  // The limit of 30 seconds ends the loop if the match doesn't start; the assertion after it then
  // reports that.
  for (double t = 0; !director->IsMatchStarted() && t < 30; t += kDt) {
    world.Tick(kDt);
    bannerSeen = bannerSeen || ui->HasWindow<game::StartWindow>();
  }
  ASSERT_TRUE(director->IsMatchStarted());
  EXPECT_TRUE(bannerSeen);
  EXPECT_FALSE(bannerAtRelease);
}

TEST_F(MatchFlowTest, BotsWearOtherSkinsOnlyOnceThePlayerOwnsTwo) {
  data->GameParams.BotsCount = 9;
  auto& shop = data->ShopData.PlayerSkins;
  for (const char* ident : {"Skin_A", "Skin_B", "Skin_C", "Skin_D"}) shop.push_back(AddResource(ident, "Resources"));
  struct Case {
    std::vector<const char*> owned;  // the first one is selected
    int botSkinsCount;
    int firstShopSkin;  // bots wearing shop skin 0
  } cases[] = {{{"Skin_A"}, -1, 9}, {{"Skin_C", "Skin_A"}, -1, 0}, {{"Skin_C", "Skin_A"}, 3, 6}};
  // With one skin owned, all nine bots wear shop skin 0, even though it is the player's. With two
  // owned, -1 sets no limit and no bot keeps skin 0, while a count of 3 lets three bots change and
  // leaves 9 - 3 = 6 with it.
  for (const Case& c : cases) {
    // The player's data carries over from case to case, so earlier skins are taken away first.
    for (const auto& skin : shop) player->God().SetItemAmount(core::ChestPartItemType::Resource, skin->Ident, 0);
    for (const char* ident : c.owned) player->God().SetItemAmount(core::ChestPartItemType::Resource, ident, 1);
    player->God().SetSkinResourceIdent(c.owned.front());
    data->GameParams.BotSkinsCount = c.botSkinsCount;
    LoadArena();
    StartAndRelease();
    int first = 0;
    for (size_t i = 0; i < director->Bots().size(); ++i) {
      const auto& skin = Bot(i)->SkinResourceStaticData();
      first += skin == shop[0];
      // Skin 0 is left out, being what bots wear when they get no other skin.
      if (c.owned.size() > 1 && skin != shop[0]) {
        EXPECT_NE(skin->Ident, c.owned.front()) << "never the player's own";
      }
    }
    EXPECT_EQ(first, c.firstShopSkin) << c.owned.size() << " owned, " << c.botSkinsCount;
  }
}

TEST_F(MatchFlowTest, WithoutNetworkTheMatchDoesNotStartAndNothingIsCounted) {
  LoadArena();
  engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
  director->StartMatch();
  // Long enough for a match that wrongly started to show itself in the checks below.
  StepSeconds(5);
  EXPECT_EQ(player->God().AttemptsCount(), 0);
  EXPECT_TRUE(director->Bots().empty());
  EXPECT_EQ(bombs->Bomb(), nullptr);
  EXPECT_FALSE(core::SceneObjectUtils::FindByRootPath("GameMenu")->activeSelf());
}

TEST_F(MatchFlowTest, TheArrowHighlightsOnlyInsideEachCharactersAngleWindow) {
  LoadArena();  // only the player so far
  Character* user = director->UserCharacter();
  user->transform().SetPosition({3, 0.5f, 0});  // 90 degrees; half window (90 + 1) div 2 = 45
  // Both ends of the window are open: 90 - 45 = 45 and 90 + 45 = 135 miss, while 45.5 and 134.9
  // hit. A full turn too many is taken off, so 450 counts as 90, but a negative angle is not
  // brought up, so -270 finds nobody.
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
  // Place 3 pays 100 - 3 x 10.
  EXPECT_EQ(Coins(), 70);
  StepSeconds(1.1);  // the camera moves on to a bot
  EXPECT_NE(cameras->CurrentCameraTarget(), nullptr);
  EXPECT_NE(cameras->CurrentCameraTarget()->GetComponent<game::BotController>(), nullptr);
  EXPECT_FALSE(player->God().PreviousAttemptWin());
  EXPECT_EQ(player->God().CurrentLevelIndex(), 0);
  // The bots play on; their places fill the table behind the result.
  Bot(0)->Kill(false);
  // Dead bots leave the list, so index 0 is a living one again. This second death leaves a single
  // bot, which gets place 0 without dying: two kills add three places.
  Bot(0)->Kill(false);
  EXPECT_EQ(Places(), "3P 2 1 0");
  EXPECT_TRUE(director->IsMatchOver());
  EXPECT_EQ(Coins(), 70);
}

TEST_F(MatchFlowTest, TheGivenRewardCountsTheDrawnBonusAsTheWalletDoes) {
  // Last place pays 70 and always draws a bonus of 7 on top.
  data->GameParams.RatingRewards.back()->Items.push_back(testsupport::Res("coins", 7, "1"));
  LoadArena();
  StartAndRelease();
  Freeze();
  // Before the player has a result the reward reads -1, which can't be mistaken for a reward of
  // nothing.
  EXPECT_EQ(Result().GivenReward(), -1);
  director->UserCharacter()->Kill(false);
  EXPECT_EQ(Coins(), 77);
  EXPECT_EQ(Result().GivenReward(), 77);
}

TEST_F(MatchFlowTest, ThePlayersDeathGetsASlowBeatBeforeTheResultWhileTheLossCountsAtOnce) {
  // Registered by this test itself, which needs the manager for the slowed clock.
  registry->AddManager<core::SlowMotionManager>();
  LoadArena();
  auto* gif = engine::GameObject::Create("GifManager")->AddComponent<core::GifManager>();
  StartAndRelease();
  Freeze();
  gif->StartGif();
  ASSERT_TRUE(gif->Recorder()->IsRecording());
  Character* user = director->UserCharacter();
  user->transform().SetPosition({1, -6, 1});  // falling through a hole
  // Unscaled time, because the death slows the scaled clock and the beat is measured in real
  // seconds.
  const double diedAt = engine::Time::unscaledTime();
  user->Kill(true);
  // Counted, paid and reported now; only the window waits.
  EXPECT_EQ(Places(), "3P");
  EXPECT_EQ(Coins(), 70);
  EXPECT_FALSE(player->God().PreviousAttemptWin());
  EXPECT_FALSE(ui->HasWindow<game::ResultWindow>());
  // The game view holds between the spot and the arena's centre, above the floor rather than
  // down the hole.
  engine::GameObject* held = cameras->CurrentCameraTarget();
  ASSERT_NE(held, nullptr);
  // Halfway from (1, -6, 1) to the centre in x and z, with the height set to the floor's 0.
  EXPECT_EQ(held->transform().position(), Vector3(0.5f, 0, 0.5f));
  EXPECT_EQ(cameras->CurrentVirtualCameraName(), "GameVirtualCamera");

  StepSeconds(0.3);
  EXPECT_NEAR(engine::Time::timeScale(), SampleSceneManager::DEATH_TIME_SCALE, 1e-3);
  EXPECT_FALSE(ui->HasWindow<game::ResultWindow>());
  EXPECT_TRUE(gif->Recorder()->IsRecording()) << "the replay holds the death";
  // Real seconds: the slowed clock does not stretch the beat.
  for (double t = 0; !ui->HasWindow<game::ResultWindow>() && t < 3; t += kDt) world.Tick(kDt);
  EXPECT_TRUE(ui->HasWindow<game::ResultWindow>());
  EXPECT_NEAR(engine::Time::unscaledTime() - diedAt, SampleSceneManager::DEATH_BEAT, 0.05);
  EXPECT_EQ(cameras->CurrentVirtualCameraName(), "ObserverVirtualCamera");
  EXPECT_FALSE(gif->Recorder()->IsRecording()) << "and ends with the player's match, not on the result";
  // Gives the clock time to return to full speed.
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(MatchFlowTest, TheViewsLeaveABotFallingOutForTheHighestOneLeft) {
  LoadArena();
  StartAndRelease();
  Freeze();
  director->UserCharacter()->Kill(false);
  StepSeconds(1.1);  // the view moves on to a bot
  engine::GameObject* followed = cameras->CurrentCameraTarget();
  ASSERT_NE(followed->GetComponent<game::BotController>(), nullptr);
  // The bot is only moved, not killed: its height alone has to make the view let go.
  followed->transform().SetPosition({0, -3, 0});
  StepSeconds(0.05);
  ASSERT_NE(cameras->CurrentCameraTarget(), nullptr);
  EXPECT_NE(cameras->CurrentCameraTarget(), followed);
  EXPECT_GT(cameras->CurrentCameraTarget()->transform().position().y, -1.f);
}

TEST_F(MatchFlowTest, ThePlayerDyingAgainstTheLastBotRecordsBothPlaces) {
  LoadArena();
  StartAndRelease();
  Freeze();
  Bot(0)->Kill(false);
  Bot(0)->Kill(false);
  // The player's death leaves one bot, so this call records two places: 1 for the player, worth 90
  // coins, and 0 for the survivor.
  director->UserCharacter()->Kill(false);
  EXPECT_EQ(Places(), "3 2 1P 0");
  EXPECT_EQ(Coins(), 90);
  EXPECT_TRUE(director->IsMatchOver());
}

TEST_F(MatchFlowTest, TheLastBotDyingMakesThePlayerWinAndAdvancesTheLevel) {
  // In this state the win itself must set the time, to the current time plus the configured delay.
  player->God().SetRateUsShowTime(game::RateUsShowTimeConstants::WAIT_FOR_WIN_AND_UPDATE_TIME);
  LoadArena();
  StartAndRelease();
  Freeze();
  // The list shrinks with each death, so index 0 reaches all three bots in turn.
  for (int i = 0; i < 3; ++i) Bot(0)->Kill(false);
  EXPECT_EQ(Places(), "3 2 1 0P");
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(player->God().CurrentLevelIndex(), 1);
  EXPECT_TRUE(player->God().PreviousAttemptWin());
  EXPECT_EQ(player->God().RateUsShowTime(), int(now) + data->GameParams.RateUsDelay);
  EXPECT_EQ(cameras->CurrentVirtualCameraName(), "ObserverVirtualCamera");
  EXPECT_FALSE(director->UserCharacter()->GetComponent<game::UserController>()->enabled());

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
  EXPECT_EQ(label->text(), "2");  // not counted once dead, though its object lives a moment longer
  // The brains are switched on here so that the last check can show the match's end switching one
  // off.
  for (size_t i = 0; i < director->Bots().size(); ++i) Bot(i)->GetComponent<game::BotController>()->SetEnabled(true);
  Bot(0)->Kill(false);
  EXPECT_EQ(label->text(), "1");
  // The last one dances, its brain switched off.
  EXPECT_FALSE(Bot(0)->GetComponent<game::BotController>()->enabled());
}

}  // namespace matchflowtest
