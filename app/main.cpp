#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "GameBoot.h"
#include "HeadlessRunner.h"
#ifndef __EMSCRIPTEN__
#include "WindowRunner.h"
#endif
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/sdk/AdNetworkSettings.h"
#include "engine/time/FrameStats.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserPage.h"
#include "web/PageRunner.h"
#endif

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
  if (!options->gifPath.empty() && options->replay.empty()) {
    std::fprintf(stderr, "hotfuse: --gif exports a replay: give --replay FILE too\n%s", UsageText());
    return 2;
  }
  // A replay plays on a data dir of its own: its match must not touch the player's record.
  std::string replayDataDir;
  if (!options->replay.empty() && options->dataDir.empty()) {
    char pattern[] = "/tmp/hotfuse-replay-XXXXXX";
    if (!mkdtemp(pattern)) {
      std::fprintf(stderr, "hotfuse: cannot make a data folder for the replay\n");
      return 1;
    }
    options->dataDir = replayDataDir = pattern;
  }
  struct RemoveAtExit {
    std::string dir;
    ~RemoveAtExit() {
      std::error_code ignored;
      if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }
  } removeReplayDataDir{replayDataDir};
#ifdef __EMSCRIPTEN__
  // In a browser page the canvas is the display and player data lives in the browser's storage.
  const bool inPage = engine::BrowserPage::InPage();
  if (inPage && options->dataDir.empty()) options->dataDir = engine::BrowserPage::STORAGE_DIR;
  // A page's console is the only log its player or tester can read: it gets info lines too.
  if (inPage) engine::Log::SetStderrLevel(engine::LogLevel::Info);
#endif
  if (!PrepareDataDir(*options)) return 1;
#ifdef __EMSCRIPTEN__
  if (inPage && !options->headless) {
    engine::sdk::AdNetworkSettings::SetDefaultAutoClose(false);
    return RunInPage(*options, [&] { BootGame(*options); });
  }
#endif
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
  engine::FrameStats::Instance().SetEnabled(options->frameStats);
  int status = 0;
  if (options->headless) {
    status = RunHeadless(*options);
  } else {
#ifdef __EMSCRIPTEN__
    status = RunHeadless(*options);  // outside a page (node) there is no window to open
#else
    // A player closes ads with the close button; headless runs let them close themselves, and so
    // does a replay, which takes no input.
    if (options->replay.empty()) engine::sdk::AdNetworkSettings::SetDefaultAutoClose(false);
    status = RunWindowed(*options, [&] { BootGame(*options); });
#endif
  }
  if (options->frameStats)
    std::fprintf(stderr, "{\"frame_stats\":%s}\n", engine::FrameStats::Instance().Report().c_str());
  return status;
}
