#include "HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>

#include <nlohmann/json.hpp>

#include "GameBoot.h"
#include "MatchDriver.h"
#include "RealTimePacer.h"
#include "ReplayPlayback.h"
#include "core/data/StoredRecord.h"
#include "core/data/dynamic/DynamicDataContainer.h"
#include "core/managers/GameManager.h"
#include "core/utils/TimeUtils.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameStats.h"
#include "engine/time/Time.h"
#include "game/level/PlayerAutopilot.h"
#include "game/replay/MatchReplay.h"

namespace {
constexpr double kDefaultSeconds = 10.0;

// Frame lengths for a run: fixed, or with a seeded random extra as a loaded machine's window
// sees them. Its own generator, so the game's draws stay the same as without jitter.
class FrameClock {
 public:
  FrameClock(float frameSeconds, float jitter, std::uint64_t seed) : _frame(frameSeconds), _jitter(jitter) {
    Reseed(seed);
  }
  void Reseed(std::uint64_t seed) { _random.seed(seed ^ 0x9e3779b97f4a7c15ull); }
  float Next() {
    if (_jitter <= 0) return _frame;
    return _frame + std::uniform_real_distribution<float>(0.f, _jitter)(_random);
  }

 private:
  float _frame;
  float _jitter;
  std::mt19937_64 _random;
};
}  // namespace

namespace {

// One frame, timed for --frame-stats.
void TimedTick(engine::World& world, float frameSeconds) {
  engine::FrameStats& stats = engine::FrameStats::Instance();
  stats.BeginFrame();
  world.Tick(frameSeconds);
  stats.EndFrame();
}

// One JSON line per match; 0 only when every match ended with a single survivor.
int RunMatches(engine::World& world, AppOptions options, game::MatchReplay& replay) {
  const float frameSeconds = options.frameSeconds;
  if (!options.seed) options.seed = std::random_device{}();
  MatchDriver::Settings settings;
  settings.matches = *options.matches;
  settings.seed = *options.seed;
  settings.levelsInTurn = options.levelsInTurn;
  settings.menuSeconds = options.menuSeconds;
  MatchDriver driver(world, settings);
  replay.SetMatchSeed(settings.seed);
  FrameClock clock(frameSeconds, options.frameJitter, settings.seed);
  driver.OnMatchRecord = [&](const nlohmann::json& record) {
    PrintMatchLine(record, replay);
    replay.SetMatchSeed(settings.seed + std::uint64_t(driver.Played()) + 1);
    clock.Reseed(record["seed"].get<std::uint64_t>() + 1);  // the next match draws from its own seed
  };
  BootGame(options);
  // The driver caps each match; this caps the boot and the restarts around them.
  long frameLimit = long(settings.matches + 1) * (settings.frameCapPerMatch + 60L * 30);
  // A run cut short on purpose reports the matches it finished.
  const bool cutShort = options.seconds.has_value();
  if (cutShort) frameLimit = std::min(frameLimit, long(*options.seconds / frameSeconds + 0.5));
  RealTimePacer pacer(options.audio, frameSeconds);
  for (long frames = 0; !driver.Done() && frames < frameLimit && !engine::Application::IsQuitRequested(); ++frames) {
    pacer.WaitForFrame(frames);
    TimedTick(world, clock.Next());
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
// The start is cut to a whole second: the game compares whole seconds, so a fraction carried in
// from the wall would move an interstitial by a match from one run to the next.
void FollowSimulatedTime() {
  const auto start = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  core::TimeUtils::SetClock([start] {
    return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                       std::chrono::duration<double>(engine::Time::unscaledTime()));
  });
}

// The recorded match once more, its line printed as the original printed it.
int RunReplay(engine::World& world, const AppOptions& options, game::MatchReplay& replay) {
  auto file = LoadReplayOrRefuse(options.replay);
  if (!file) return 1;
  replay.Play(*file);
  MatchDriver driver(world, ReplayDriverSettings(*file, replay));
  driver.OnMatchRecord = [&](const nlohmann::json& record) { PrintMatchLine(record, replay); };
  BootGame(options);
  const long frameLimit = file->frames + driver.FrameCap() + 60L * 30;
  for (long frames = 0; !driver.Done() && frames < frameLimit && !engine::Application::IsQuitRequested(); ++frames)
    TimedTick(world, options.frameSeconds);
  return driver.Done() && driver.AllDecided() ? 0 : 1;
}

}  // namespace

int RunHeadless(const AppOptions& options) {
  engine::World world;
  world.SetDrawEnabled(false);
  FollowSimulatedTime();
  game::MatchReplay replay(world);
  replay.SetRecordDir(options.recordDir);
  if (!options.replay.empty()) return RunReplay(world, options, replay);
  // No finger here: the player's character steers itself, unless asked to stand as if untouched.
  game::PlayerAutopilot::SetEnabled(options.autopilot);
  if (options.matches) return RunMatches(world, options, replay);
  BootGame(options);
  const float frameSeconds = options.frameSeconds;

  // Limits count simulated frames, so a frozen game clock (time scale 0) cannot stall the run.
  const long frameLimit = options.frames ? *options.frames
                                         : long((options.seconds ? *options.seconds : kDefaultSeconds) / frameSeconds + 0.5);
  long frames = 0;
  RealTimePacer pacer(options.audio, frameSeconds);
  while (frames < frameLimit && !engine::Application::IsQuitRequested()) {
    pacer.WaitForFrame(frames);
    TimedTick(world, frameSeconds);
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
