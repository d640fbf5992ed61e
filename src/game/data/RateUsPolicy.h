#pragma once
#include <cstdint>
#include <string>

namespace game {

class GameUserData;

// The rate-us moment kept in the player record (GameUserData::RateUsShowTime), changed by the
// rate-us window and by a won match:
//   0 never asked → closed without rating: WAIT_FOR_WIN_AND_UPDATE_TIME → won: now + delay
//   → asked again: rated DO_NOT_SHOW (final), or closed again WAIT_FOR_WIN_AND_UPDATE_TIME …
class RateUsPolicy {
 public:
  static constexpr const char* FIRST_OPEN = "first_open";
  static constexpr const char* REOPENING = "reopening";

  // The window: a rating of 1 to 5 stars given.
  static void Rated(GameUserData& user);
  // The window: closed without a rating.
  static void ClosedWithoutRating(GameUserData& user);
  // A won match at Unix time `now`: only a prompt closed without rating arms the next moment.
  static void MatchWon(GameUserData& user, std::uint32_t now, int delaySeconds);
  // Why the window is showing, as the publisher's report names it.
  static std::string ShowReason(const GameUserData& user);
};

}  // namespace game
