#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "GameBoot.h"
#include "HeadlessRunner.h"
#include "WindowRunner.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/sdk/AdNetworkSettings.h"

namespace {
constexpr int kDemoMatches = 3;

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wl && *wl);
}
}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "hotfuse: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
  if (options->help) {
    std::printf("%s", UsageText());
    return 0;
  }
  if (!PrepareDataDir(*options)) return 1;
  if (!options->headless && !HasDisplay()) {
    if (!options->screenshotPath.empty()) {
      engine::Log::Error("hotfuse: --screenshot needs a display");
      return 1;
    }
    engine::Log::Announce("No display found: running the headless demo");
    options->headless = true;
    // A demo shows play, not the menu idling: the autopilot plays a few matches.
    if (!options->frames && !options->seconds && !options->matches) options->matches = kDemoMatches;
  }
  if (options->headless) return RunHeadless(*options);
  // A player closes ads with the close button; headless runs let them close themselves.
  engine::sdk::AdNetworkSettings::SetDefaultAutoClose(false);
  return RunWindowed(*options, [&] { BootGame(*options); });
}
