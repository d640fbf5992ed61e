#pragma once

namespace core {

// The player's privacy consent; stored as its number.
enum class PrivacyStatus {
  NotChecked = 0,
  NotAccepted = 1,
  Accepted = 2,
};

inline constexpr int PRIVACY_STATUS_COUNT = 3;

}  // namespace core
