#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

namespace core {

// Wall-clock time as the player data and the advertising rules keep it.
class TimeUtils {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // Whole seconds (fraction dropped) since 1970-01-01 00:00:00 UTC; 0 before it.
  static std::uint32_t EpochNow();
  static std::uint32_t EpochOf(std::chrono::system_clock::time_point when);
  // The clock's present moment, fraction kept.
  static std::chrono::system_clock::time_point Now();

  // Replaces the wall clock (tests, replays); ResetClock returns to the system clock.
  static void SetClock(Clock clock);
  static void ResetClock();
};

}  // namespace core
