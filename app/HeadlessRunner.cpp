#include "HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

#include <nlohmann/json.hpp>

#include "GameBoot.h"
#include "MatchDriver.h"
#include "RealTimePacer.h"
#include "core/data/StoredRecord.h"
#include "core/data/dynamic/DynamicDataContainer.h"
#include "core/managers/GameManager.h"
#include "core/utils/TimeUtils.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/level/PlayerAutopilot.h"

namespace {
constexpr float kFrameSeconds = 1.f / 60.f;
constexpr double kDefaultSeconds = 10.0;
}  // namespace

namespace {

// One JSON line per match; 0 only when every match ended with a single survivor.
int RunMatches(engine::World& world, AppOptions options) {
  if (!options.seed) options.seed = std::random_device{}();
  MatchDriver::Settings settings;
  settings.matches = *options.matches;
  settings.seed = *options.seed;
  settings.levelsInTurn = options.levelsInTurn;
  MatchDriver driver(world, settings);
  driver.OnMatchRecord = [](const nlohmann::json& record) {
    std::printf("%s\n", record.dump().c_str());
    std::fflush(stdout);
  };
  BootGame(options);
  // The driver caps each match; this caps the boot and the restarts around them.
  long frameLimit = long(settings.matches + 1) * (settings.frameCapPerMatch + 60L * 30);
  // A run cut short on purpose reports the matches it finished.
  const bool cutShort = options.seconds.has_value();
  if (cutShort) frameLimit = std::min(frameLimit, long(*options.seconds / kFrameSeconds + 0.5));
  RealTimePacer pacer(options.audio, kFrameSeconds);
  for (long frames = 0; !driver.Done() && frames < frameLimit && !engine::Application::IsQuitRequested(); ++frames) {
    pacer.WaitForFrame(frames);
    world.Tick(kFrameSeconds);
  }
  if (!driver.Failure().empty()) {
    engine::Log::Error("Headless run: " + driver.Failure());
    return 1;
  }
  if (!driver.Done() && !cutShort)
    engine::Log::Error("Headless run: stopped after " + std::to_string(settings.matches) + " matches' worth of frames with " +
                       std::to_string(driver.Played()) + " played, " + driver.Waiting());
  return (driver.Done() || cutShort) && driver.AllDecided() ? 0 : 1;
}

// Headless frames run faster than the clock on the wall; the wall clock the game reads (ad pacing,
// registration time) follows the simulated real time instead, from the moment the run began.
void FollowSimulatedTime() {
  const auto start = std::chrono::system_clock::now();
  core::TimeUtils::SetClock([start] {
    return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                       std::chrono::duration<double>(engine::Time::unscaledTime()));
  });
}

}  // namespace

int RunHeadless(const AppOptions& options) {
  engine::World world;
  world.SetDrawEnabled(false);
  FollowSimulatedTime();
  game::PlayerAutopilot::SetEnabled(true);  // no finger here: the player's character steers itself
  if (options.matches) return RunMatches(world, options);
  BootGame(options);

  // Limits count simulated frames, so a frozen game clock (time scale 0) cannot stall the run.
  const long frameLimit = options.frames ? *options.frames
                                         : long((options.seconds ? *options.seconds : kDefaultSeconds) / kFrameSeconds + 0.5);
  long frames = 0;
  RealTimePacer pacer(options.audio, kFrameSeconds);
  while (frames < frameLimit && !engine::Application::IsQuitRequested()) {
    pacer.WaitForFrame(frames);
    world.Tick(kFrameSeconds);
    ++frames;
  }
  nlohmann::json summary = {
      {"mode", "headless"},
      {"frames", frames},
      {"game_seconds", engine::Time::time()},
      {"scene", world.ActiveScene()->name()},
  };
  // The player's record as stored, for checks of what survives a restart.
  if (auto* registry = core::GameManager::instance(); registry && registry->HasManager<core::DynamicDataContainer>()) {
    const std::string god = core::StoredRecord::Write(registry->GetManager<core::DynamicDataContainer>()->God());
    summary["player"] = nlohmann::json::parse(god);
  }
  std::printf("%s\n", summary.dump().c_str());
  return 0;
}
