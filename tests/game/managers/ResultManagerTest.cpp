/*
 * Feeds made-up orders of death into the player's temporary result and checks what ResultManager
 * reads from it: the player's place, the win, the rating rows and the reward. No arena or match is
 * needed, since the recorded places are the manager's input. The reward is looked up by place and
 * then paid out through the chest system, and a place with no reward is covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"
#include "game/managers/ResultManager.h"
#include "support/EconomyFixture.h"
#include "support/LogCapture.h"

namespace resulttest {

using game::PlaceData;

class ResultsTest : public ::testing::Test,
                    public testsupport::EconomyWorld<game::GameStaticDataContainer, game::GameDynamicDataContainer> {
 protected:
  ResultsTest() {
    results = registry->AddManager<game::ResultManager>();
    AddResource("coins");
    // The winner gets 100 coins, the first out 10.
    for (int place = 0; place < 10; ++place)
      data->GameParams.RatingRewards.push_back(
          AddChest("place_" + std::to_string(place), {}, {testsupport::Res("coins", 100 - place * 10)}));
    // Places count down from this number: the first death gets 9 and the tenth gets 0.
    Result().PlacesCount = 10;
  }

  game::ResultData& Result() { return player->Temp.Result; }
  // Records deaths in order; 'P' is the player, any other letter a bot.
  void Die(const std::string& order) {
    // The place number is left unset here because AddPlace works it out from the deaths already
    // recorded. "abcP" gives 9, 8 and 7 to the bots and 6 to the player.
    for (char c : order) {
      PlaceData place;
      place.IsGod = c == 'P';
      place.Name = std::string(1, c);
      Result().AddPlace(place);
    }
  }
  static std::string Rows(const std::vector<PlaceData>& rows) {
    std::string text;
    for (const PlaceData& row : rows) text += (text.empty() ? "" : " ") + std::to_string(row.Place) + (row.IsGod ? "P" : "");
    return text;
  }

  game::ResultManager* results = nullptr;
};

TEST_F(ResultsTest, PlaceWinRewardAndRatingFollowTheRecordedDeaths) {
  struct Case {
    int ratingSize;
    const char* deaths;  // in order of death, the winner last
    int godPlace;
    const char* rating;
  };
  // The rating takes the best `ratingSize` places recorded so far, best first, and adds the
  // player's row if it fell outside them. In "abcdPefghi" the player is fifth out and gets place
  // 5, so a table of 3 shows 0 1 2 and then 5P. A size of 0 still leaves the player's row.
  const Case cases[] = {
      {10, "P", 9, "9P"},                   // the player dies first
      {10, "Pab", 9, "7 8 9P"},             // two more bots die while the window is open
      {10, "abcdefghiP", 0, "0P 1 2 3 4 5 6 7 8 9"},  // the player wins
      {3, "abcdPefghi", 5, "0 1 2 5P"},     // out of the table: the player's row comes last
      {3, "abcdefghPi", 1, "0 1P 2"},       // in the table: nothing more
      {10, "abc", -1, "7 8 9"},             // the player is still alive
      {0, "abcP", 6, "6P"},
  };
  for (const Case& c : cases) {
    // Earlier deaths would push the next places down, so each case has to start from an empty
    // list.
    Result().Places.clear();
    data->GameParams.RatingSize = c.ratingSize;
    Die(c.deaths);

    EXPECT_EQ(results->GetGodPlace(), c.godPlace) << c.deaths;
    EXPECT_EQ(results->GodWin(), c.godPlace == 0) << c.deaths;
    EXPECT_EQ(Rows(results->GetRating()), c.rating) << c.deaths << " size " << c.ratingSize;
    if (c.godPlace >= 0) {
      ASSERT_TRUE(results->GetGodPlaceData().has_value());
      EXPECT_EQ(results->GetGodPlaceData()->Name, "P");
      EXPECT_EQ(results->GetGodReward(), data->GameParams.RatingRewards[size_t(c.godPlace)]) << c.deaths;
    } else {
      EXPECT_FALSE(results->GetGodPlaceData().has_value());
      EXPECT_EQ(results->GetGodReward(), nullptr);
    }
  }
}

// Runs through all ten places. Two bots dying first, "bbP", put the player at place 7, which pays
// 100 - 70 = 30 coins.
TEST_F(ResultsTest, EachPlaceIsRewardedThroughTheChestSystem) {
  for (int deathsBefore = 0; deathsBefore < 10; ++deathsBefore) {
    Result().Places.clear();
    Die(std::string(size_t(deathsBefore), 'b') + "P");
    const int place = 9 - deathsBefore;
    // Payouts add to the balance, so it is zeroed to see this place's coins alone.
    player->God().SetResourceAmount("coins", 0);

    ASSERT_TRUE(chests->AddChestToUser(results->GetGodReward().get(), player->God()).has_value());

    EXPECT_EQ(player->God().GetResourceAmount("coins"), 100 - place * 10) << "place " << place;
    // Each place's chest is reached once in the loop, hence one try per chest and not a running
    // total.
    EXPECT_EQ(Book().GetChestTries(*data->GameParams.RatingRewards[size_t(place)]), 1);
  }
}

// Five rewards cover places 0 to 4, and a player who dies first is at place 9. GetGodReward is
// called twice and logs a line each time, while handing the null chest on gives no result and adds
// no line of its own.
TEST_F(ResultsTest, MissingRewardForThePlaceIsNoneAndOneLogLine) {
  data->GameParams.RatingRewards.resize(5);
  Die("P");
  testsupport::LogCapture log;

  EXPECT_EQ(results->GetGodReward(), nullptr);
  EXPECT_FALSE(chests->AddChestToUser(results->GetGodReward().get(), player->God()).has_value());

  EXPECT_EQ(log.lines, std::vector<std::string>(2, "ResultManager: no RatingRewards bundle for place 9"));
}

}  // namespace resulttest
