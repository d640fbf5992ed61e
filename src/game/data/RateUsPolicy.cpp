#include "game/data/RateUsPolicy.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/data/GameUserData.h"
#include "game/data/RateUsShowTimeConstants.h"

namespace game {

void RateUsPolicy::Rated(GameUserData& user) { user.SetRateUsShowTime(RateUsShowTimeConstants::DO_NOT_SHOW); }

void RateUsPolicy::ClosedWithoutRating(GameUserData& user) {
  user.SetRateUsShowTime(RateUsShowTimeConstants::WAIT_FOR_WIN_AND_UPDATE_TIME);
}

void RateUsPolicy::MatchWon(GameUserData& user, std::uint32_t now, int delaySeconds) {
  if (user.RateUsShowTime() != RateUsShowTimeConstants::WAIT_FOR_WIN_AND_UPDATE_TIME) return;
  // Summed wide: the stored field is a signed 32-bit time, and a moment past its range (or a
  // negative result from a negative delay) would read back as one of the special values.
  const std::int64_t next = std::int64_t(now) + delaySeconds;
  user.SetRateUsShowTime(int(std::clamp<std::int64_t>(next, 1, std::numeric_limits<int>::max())));
}

std::string RateUsPolicy::ShowReason(const GameUserData& user) {
  return user.RateUsShowTime() != 0 ? REOPENING : FIRST_OPEN;
}

}  // namespace game
