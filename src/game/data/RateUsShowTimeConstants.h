#pragma once

namespace game {

// Special values of GameUserData::RateUsShowTime; any other value is a Unix time.
class RateUsShowTimeConstants {
 public:
  static constexpr int DO_NOT_SHOW = -1;
  static constexpr int WAIT_FOR_WIN_AND_UPDATE_TIME = -2;
};

}  // namespace game
