#include "engine/platform/ProcessClock.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include <time.h>
#include <unistd.h>

namespace engine {

namespace {

const auto g_loaded = std::chrono::steady_clock::now();

// Start time of this process in seconds since boot: field 22 of /proc/self/stat, in clock ticks.
// The command name (field 2) may hold spaces, so fields are counted after its closing ')'.
bool StartSinceBoot(double& seconds) {
  std::ifstream in("/proc/self/stat");
  std::string line;
  if (!std::getline(in, line)) return false;
  const auto close = line.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream rest(line.substr(close + 2));
  std::string field;
  for (int i = 3; i < 22 && rest >> field; ++i) {
  }
  unsigned long long ticks = 0;
  if (!(rest >> ticks)) return false;
  const long hz = sysconf(_SC_CLK_TCK);
  if (hz <= 0) return false;
  seconds = double(ticks) / double(hz);
  return true;
}

}  // namespace

double ProcessClock::SinceLoad() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_loaded).count();
}

double ProcessClock::SinceStart() {
  double start = 0;
  timespec now{};
  if (!StartSinceBoot(start) || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return SinceLoad();
  const double ms = (double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - start) * 1000.0;
  // Tick rounding can put the start after the load; the finer clock is then the better answer.
  return ms >= SinceLoad() ? ms : SinceLoad();
}

}  // namespace engine
