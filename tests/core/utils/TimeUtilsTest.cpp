/*
 * Checks the conversion of system clock time points to 32-bit epoch seconds, first with fixed
 * values and then through the replaceable clock behind EpochNow.
 */
#include "core/utils/TimeUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace {

using core::TimeUtils;
using std::chrono::milliseconds;
using std::chrono::seconds;
using TimePoint = std::chrono::system_clock::time_point;

TEST(TimeUtilsTest, EpochOfCountsWholeSecondsSince1970) {
  const struct {
    TimePoint when;
    std::uint32_t expected;
  } cases[] = {
      {TimePoint{}, 0u},
      {TimePoint{seconds(86400)}, 86400u},
      {TimePoint{milliseconds(86400999)}, 86400u},  // the fraction is dropped
      {TimePoint{seconds(-5)}, 0u},                  // before 1970: never wraps to a huge value
      {TimePoint{seconds(std::int64_t(1) << 33)}, UINT32_MAX},  // past 2106: held at the top
  };
  for (const auto& c : cases) EXPECT_EQ(TimeUtils::EpochOf(c.when), c.expected) << c.when.time_since_epoch().count();
}

TEST(TimeUtilsTest, EpochNowReadsTheInjectedClock) {
  TimePoint now{};
  // The lambda holds a reference to the local variable, so advancing it moves the clock, and
  // ResetClock must run before the test returns.
  TimeUtils::SetClock([&now] { return now; });
  EXPECT_EQ(TimeUtils::EpochNow(), 0u);
  now += seconds(86400);
  EXPECT_EQ(TimeUtils::EpochNow(), 86400u);
  TimeUtils::ResetClock();
  const auto system = std::chrono::duration_cast<seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  // The two clock reads may fall on either side of a second boundary.
  EXPECT_NEAR(double(TimeUtils::EpochNow()), double(system), 2.0);
}

}  // namespace
