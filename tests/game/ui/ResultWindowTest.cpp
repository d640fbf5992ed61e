/*
 * Plays a ten-place match into the shared result data, opens the result window on it and checks
 * the banner, the table rows, the rewards, the level caption and the buttons. PlayMatch fills
 * Dynamic().Temp.Result and Open shows a window that reads it, so a test normally calls them in
 * that order. The table test adds a place after opening instead, to see the list follow. AddPlace
 * accumulates in the same result, which is why a test that plays twice clears the places in
 * between.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/managers/GameManager.h"
#include "core/managers/LocalizationManager.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"
#include "game/managers/ResultManager.h"
#include "game/ui/PlaceItem.h"
#include "game/ui/ResultWindow.h"
#include "support/WindowFixture.h"

namespace resulttest {

using engine::GameObject;
using game::ResultWindow;

class ResultWindowTest : public testsupport::WindowFixture {
 protected:
  // Ten characters; the player finishes at the 0-based place `godPlace`.
  void PlayMatch(int godPlace) {
    game::ResultData& result = Dynamic().Temp.Result;
    result.PlacesCount = 10;
    // Runs from last place to first because the place added last lands in the top row.
    // PlayMatch(4) adds Bot9 to Bot5, then Me, then Bot3 to Bot0, so Row(w, 4) is the player.
    for (int place = 9; place >= 0; --place)
      result.AddPlace(game::PlaceData{0, place == godPlace, place == godPlace ? "Me" : "Bot" + std::to_string(place)});
  }
  GameObject* Open() {
    GameObject* w = Ui().OpenWindow<ResultWindow>();
    Seconds(0.3f);
    return w;
  }
  // Takes a 0-based place. Child 0 of List is not a result row, as a list with one place has two
  // children, so place 0 is child 1.
  static GameObject* Row(GameObject* window, size_t n) {
    return Part(window, "List")->transform().GetChild(n + 1)->gameObject();
  }
  static engine::ui::Text* TextOf(GameObject* row, std::string_view path) {
    return Part(row, path)->GetComponent<engine::ui::Text>();
  }
  // Reads a global localisation parameter by name, not a text on the screen, so no window has to
  // be passed.
  static std::string Param(const std::string& name) {
    std::string value;
    engine::Localization::GetParameterValue(name, value);
    return value;
  }
  // Takes a 0-based place, like Row, and must stay within the reward table. Only the first item of
  // that place's reward is looked at.
  int MinReward(int place) { return Static().GameParams.RatingRewards[size_t(place)]->Items.front().MinAmount; }
};

// Scales each two-digit channel from 0..255 to 0..1: F5 is 245, about 0.961. The tolerance of
// 0.001 is below one step of 1/255, about 0.004, so a neighbouring byte value already fails. Alpha
// is not compared.
MATCHER_P(IsColor, hex, "") {
  unsigned r = 0, g = 0, b = 0;
  std::sscanf(hex, "#%02x%02x%02x", &r, &g, &b);
  return std::abs(arg.r - r / 255.f) < 1e-3f && std::abs(arg.g - g / 255.f) < 1e-3f && std::abs(arg.b - b / 255.f) < 1e-3f;
}

TEST_F(ResultWindowTest, TheWinnerSeesTheWinBannerAndTheGoldFirstRow) {
  PlayMatch(0);
  GameObject* w = Open();
  EXPECT_TRUE(Shown(w, "Win"));
  EXPECT_FALSE(Shown(w, "Lose"));
  EXPECT_EQ(TextOf(Row(w, 0), "Place")->text(), "#1");
  EXPECT_THAT(TextOf(Row(w, 0), "Place")->color, IsColor("#F5F672"));
  EXPECT_THAT(TextOf(Row(w, 1), "Place")->color, IsColor("#969696"));
  EXPECT_THAT(TextOf(Row(w, 2), "Place")->color, IsColor("#FFAF32"));
  EXPECT_EQ(TextOf(Row(w, 0), "Name")->text(), "Me");
  EXPECT_EQ(TextOf(Row(w, 0), "Reward.Amount")->text(), std::to_string(MinReward(0)));
  // The parameter counts from 1 while PlayMatch counts from 0.
  EXPECT_EQ(Param("result_place"), "1");
}

TEST_F(ResultWindowTest, FifthPlaceLosesWithAGreenPulsingRow) {
  PlayMatch(4);
  GameObject* w = Open();
  EXPECT_TRUE(Shown(w, "Lose"));
  EXPECT_FALSE(Shown(w, "Win"));
  GameObject* mine = Row(w, 4);
  // A neighbouring row that is not the player's supplies the expected colour, so the test holds no
  // copy of the layout's own value.
  const engine::Color authored = TextOf(Row(w, 5), "Place")->color;
  EXPECT_EQ(TextOf(mine, "Place")->text(), "5");
  EXPECT_EQ(TextOf(mine, "Place")->color, authored);
  EXPECT_THAT(TextOf(mine, "Name")->color, IsColor("#A9FF36"));
  // Compares two moments half a second apart, so the result depends on where the pulse stands when
  // Open returns. Changing the wait in Open can move both samples to a stretch where the scale
  // does not grow.
  const float scale = mine->transform().localScale().x;
  Seconds(0.5f);
  EXPECT_GT(mine->transform().localScale().x, scale + 0.02f);
  EXPECT_FLOAT_EQ(Row(w, 5)->transform().localScale().x, 1.f);
}

TEST_F(ResultWindowTest, ThePlayersRowShowsWhatTheWalletGotBonusAndAdvertisedRepeatsIncluded) {
  PlayMatch(4);
  const int before = God().GetResourceAmount("Coins");
  // Reads the wallet anew at each call, so the same expectation before and after the advert
  // demands that the row was refreshed.
  auto gained = [&] { return std::to_string(God().GetResourceAmount("Coins") - before); };
  core::GameManager::instance()->GetManager<game::ResultManager>()->GrantGodReward();  // as the loss does
  GameObject* w = Open();
  EXPECT_EQ(Param("result_reward_multiplier"), "3");
  EXPECT_EQ(TextOf(Row(w, 4), "Reward.Amount")->text(), gained());
  w->GetComponent<ResultWindow>()->OnRewardedShown();
  EXPECT_EQ(TextOf(Row(w, 4), "Reward.Amount")->text(), gained());
  EXPECT_EQ(TextOf(Row(w, 3), "Reward.Amount")->text(), std::to_string(MinReward(3)));
  // The loss and the advert together must bring at least three times the place's minimum. It is a
  // lower bound because a bonus may come on top: a minimum of 10 needs 30 coins or more.
  EXPECT_GE(God().GetResourceAmount("Coins"), before + 3 * MinReward(4));
  EXPECT_FALSE(Shown(w, "RewardedPanel"));
  EXPECT_TRUE(Shown(w, "ContinuePanel"));
}

TEST_F(ResultWindowTest, NextAndContinueBothGoOn) {
  for (const char* button : {"NextLevelButton", "ContinueButton"}) {
    SCOPED_TRACE(button);
    PlayMatch(3);
    GameObject* w = Open();
    if (std::string(button) == "ContinueButton") w->GetComponent<ResultWindow>()->OnRewardedShown();
    Frames(1);
    ClickOn(w, button);
    EXPECT_FALSE(Ui().HasWindow<ResultWindow>());
    Seconds(0.3f);
    // Both passes share one result. Without the clear the second would add its ten places to the
    // ten already there.
    Dynamic().Temp.Result.Places.clear();
    Dynamic().Temp.Result.SetExtraRewarded(false);
  }
}

TEST_F(ResultWindowTest, TheTableFollowsNewPlaces) {
  game::ResultData& result = Dynamic().Temp.Result;
  result.PlacesCount = 10;
  result.AddPlace(game::PlaceData{0, false, "First out"});
  GameObject* w = Open();
  EXPECT_EQ(Part(w, "List")->transform().childCount(), 2u);
  // No frame runs between adding the place and counting the rows, so the open window must update
  // within the call itself.
  result.AddPlace(game::PlaceData{0, false, "Second out"});
  EXPECT_EQ(Part(w, "List")->transform().childCount(), 3u);
  EXPECT_EQ(TextOf(Row(w, 0), "Name")->text(), "Second out");
}

// The level shown is the one the arena played, though a win has already moved the player on.
TEST_F(ResultWindowTest, TheLevelWonOrLostIsShownWithItsNumber) {
  const int played = God().CurrentLevelIndex() + 1;
  struct Case {
    int place;
    const char* shown;
    const char* hidden;
    const char* text;
  };
  for (const Case& c : {Case{0, "LevelWon", "LevelLost", " complete"}, Case{4, "LevelLost", "LevelWon", " failed"}}) {
    SCOPED_TRACE(c.place);
    Dynamic().Temp.Result.Places.clear();
    PlayMatch(c.place);
    // With index 0 the match was level 1. The index now becomes 1, so a caption built from the
    // current index would wrongly read "Level 2 complete".
    if (c.place == 0) God().SetCurrentLevelIndex(played);  // as the win does before the window opens
    GameObject* w = Open();
    EXPECT_TRUE(Shown(w, c.shown));
    EXPECT_FALSE(Shown(w, c.hidden));
    EXPECT_EQ(Part(w, c.shown)->GetComponent<engine::ui::Text>()->text(), "Level " + std::to_string(played) + c.text);
    Ui().CloseWindow<ResultWindow>();
    Seconds(0.3f);
    // Puts the index back, so the lost case is again about the same level number.
    God().SetCurrentLevelIndex(played - 1);
  }
}

}  // namespace resulttest
