/*
 * Reads the present moment from one shared, replaceable clock, or the system's when none is set,
 * and clamps it into unsigned 32-bit epoch seconds.
 */
#include "core/utils/TimeUtils.h"

#include <limits>
#include <utility>

namespace core {

namespace {
// Empty means the system clock; as a local static it is built on first use.
TimeUtils::Clock& CurrentClock() {
  static TimeUtils::Clock clock;
  return clock;
}
}  // namespace

std::uint32_t TimeUtils::EpochOf(std::chrono::system_clock::time_point when) {
  const auto seconds = std::chrono::floor<std::chrono::seconds>(when.time_since_epoch()).count();
  if (seconds <= 0) return 0;
  // Saturates because the cast below would wrap: 4294967296 would come out as 0.
  if (seconds >= static_cast<long long>(std::numeric_limits<std::uint32_t>::max()))
    return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(seconds);
}

std::chrono::system_clock::time_point TimeUtils::Now() {
  const Clock& clock = CurrentClock();
  return clock ? clock() : std::chrono::system_clock::now();
}

std::uint32_t TimeUtils::EpochNow() { return EpochOf(Now()); }

void TimeUtils::SetClock(Clock clock) { CurrentClock() = std::move(clock); }
void TimeUtils::ResetClock() { CurrentClock() = nullptr; }

}  // namespace core
