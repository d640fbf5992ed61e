/*
 * Checks how a match result numbers its places as they are added, and when its change events fire.
 */
#include "game/data/ResultData.h"

#include <gtest/gtest.h>

namespace {

TEST(ResultData, PlacesCountDownFromTheLastAndTheWinnerGetsZero) {
  game::ResultData result;
  result.PlacesCount = 3;
  int events = 0;
  result.OnPlacesChanged.Subscribe([&] { ++events; });

  result.AddPlace({0, false, "Bot A"});
  result.AddPlace({0, true, "Me"});
  result.AddPlace({0, false, "Bot B"});
  ASSERT_EQ(result.Places.size(), 3u);
  // The 0 passed in is replaced by count - 1 - index: 3 - 1 - 0 = 2 for the first one added.
  EXPECT_EQ(result.Places[0], (game::PlaceData{2, false, "Bot A"}));
  EXPECT_EQ(result.Places[1], (game::PlaceData{1, true, "Me"}));
  EXPECT_EQ(result.Places[2], (game::PlaceData{0, false, "Bot B"}));
  EXPECT_EQ(events, 3);
}

TEST(ResultData, ExtraRewardedRaisesOnlyOnChange) {
  game::ResultData result;
  int events = 0;
  result.OnExtraRewardedChanged.Subscribe([&] { ++events; });
  // False is the starting value, so this is no change.
  result.SetExtraRewarded(false);
  EXPECT_EQ(events, 0);
  result.SetExtraRewarded(true);
  result.SetExtraRewarded(true);
  EXPECT_EQ(events, 1);
  result.SetExtraRewarded(false);
  EXPECT_EQ(events, 2);
}

}  // namespace
