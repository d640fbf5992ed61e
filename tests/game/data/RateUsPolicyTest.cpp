// The rate-us moment in the player record through the window's answers and won matches.
#include "game/data/RateUsPolicy.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/data/GameUserData.h"
#include "game/data/RateUsShowTimeConstants.h"

namespace {

using game::RateUsPolicy;
using game::RateUsShowTimeConstants;

// The short names keep the tables below readable and tie the expectations to the policy's own
// constants rather than to copied numbers.
constexpr int WAIT = RateUsShowTimeConstants::WAIT_FOR_WIN_AND_UPDATE_TIME;
constexpr int DO_NOT_SHOW = RateUsShowTimeConstants::DO_NOT_SHOW;
// Chosen to fit a signed int with room for the delay: 1,700,000,000 + 86,400 = 1,700,086,400,
// below INT_MAX at 2,147,483,647.
constexpr std::uint32_t T = 1'700'000'000;

TEST(RateUsPolicyTest, OnlyAWinAfterAPromptClosedWithoutRatingArmsTheNextMoment) {
  struct Case {
    int stored;
    int expected;
  };
  // Only the first row may change. The last is a moment already set, 5 s before the win, and a win
  // must not push it further.
  const Case cases[] = {{WAIT, int(T) + 86400}, {0, 0}, {DO_NOT_SHOW, DO_NOT_SHOW}, {int(T) - 5, int(T) - 5}};
  for (const Case& c : cases) {
    game::GameUserData user;
    user.SetRateUsShowTime(c.stored);
    RateUsPolicy::MatchWon(user, T, 86400);
    EXPECT_EQ(user.RateUsShowTime(), c.expected) << "stored " << c.stored;
  }
}

TEST(RateUsPolicyTest, TheWindowsAnswersAndTheWholeRoundTrip) {
  game::GameUserData user;
  EXPECT_EQ(RateUsPolicy::ShowReason(user), "first_open");
  RateUsPolicy::ClosedWithoutRating(user);
  EXPECT_EQ(user.RateUsShowTime(), WAIT);
  EXPECT_EQ(RateUsPolicy::ShowReason(user), "reopening");
  RateUsPolicy::MatchWon(user, T, 86400);
  // A second win that armed again would store a moment 100 s later, 1,700,086,500.
  RateUsPolicy::MatchWon(user, T + 100, 86400);
  EXPECT_EQ(user.RateUsShowTime(), int(T) + 86400) << "the first win after the prompt sets it";
  EXPECT_EQ(RateUsPolicy::ShowReason(user), "reopening");
  RateUsPolicy::Rated(user);
  EXPECT_EQ(user.RateUsShowTime(), DO_NOT_SHOW);
  RateUsPolicy::MatchWon(user, T, 86400);
  EXPECT_EQ(user.RateUsShowTime(), DO_NOT_SHOW) << "final";
}

TEST(RateUsPolicyTest, AMomentBeyondTheStoredRangeNeverReadsAsASpecialValue) {
  game::GameUserData user;
  user.SetRateUsShowTime(WAIT);
  // The sum is 4,295,053,685, beyond INT_MAX; wrapped to 32 bits it would read as 86,389.
  RateUsPolicy::MatchWon(user, UINT32_MAX - 10, 86400);
  EXPECT_EQ(user.RateUsShowTime(), INT_MAX);
  user.SetRateUsShowTime(WAIT);
  // 10 - 86,400 is -86,390, yet the stored moment must stay positive.
  RateUsPolicy::MatchWon(user, 10, -86400);
  EXPECT_GT(user.RateUsShowTime(), 0);
}

}  // namespace
