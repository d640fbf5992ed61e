/*
 * Turns level, advertising, rating and skin reports into named events with a parameter table and
 * hands them to the AnalyticsManager found through the manager registry. The level methods also
 * share a play clock: LevelStarted resets it, OnApplicationPause adds up the paused seconds, and
 * LevelTime subtracts them when a finish is reported. A level start therefore has to come before
 * its finish for the reported time to mean anything.
 */
#include "core/analytics/VelmoIntegrationManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/analytics/AnalyticsEvent.h"
#include "core/analytics/AnalyticsManager.h"
#include "core/managers/GameManager.h"
#include "core/utils/TimeUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Network.h"

namespace core {

namespace {

constexpr const char* WIN = "win";
constexpr const char* LOSE = "lose";

// The parameter table has no boolean type, so flags travel as 1 or 0.
std::int32_t Flag(bool value) { return value ? 1 : 0; }

// Any reachability other than NotReachable counts as 1, whatever the kind of network.
std::int32_t Connection() {
  return engine::Network::Reachability() == engine::NetworkReachability::NotReachable ? 0 : 1;
}

// The long forms' first four parameters.
AnalyticsParamTable LevelParams(int levelIndex, int attemptsCount, const std::string& levelName, bool isRandomLevel) {
  AnalyticsParamTable params;
  // Reports number levels from 1 while callers pass an index from 0: index 4 is sent as 5.
  params.Add("level_number", std::int32_t(levelIndex + 1));
  params.Add("level_name", levelName);
  params.Add("level_count", std::int32_t(attemptsCount));
  params.Add("level_random", Flag(isRandomLevel));
  return params;
}

// The loop index is shifted by one too: 0 is sent as 1, while -1 adds no entry at all.
void AddLoop(AnalyticsParamTable& params, int levelLoopIndex) {
  if (levelLoopIndex >= 0) params.Add("level_loop", std::int32_t(levelLoopIndex + 1));
}

}  // namespace

// ---------------------------------------------------------------- levels

void VelmoIntegrationManager::LevelStart(int levelIndex, int attemptsCount, const std::string& levelName,
                                         bool isRandomLevel, int levelLoopIndex, bool previousAttemptWin) {
  AnalyticsParamTable params = LevelParams(levelIndex, attemptsCount, levelName, isRandomLevel);
  params.Add("previous_result", previousAttemptWin ? WIN : LOSE);
  AddLoop(params, levelLoopIndex);
  Send(LEVEL_START, std::move(params));
  // The clock restarts after the event is handed on, and does so even when Send had to drop the
  // event.
  LevelStarted();
}

void VelmoIntegrationManager::LevelComplete(int levelIndex, int attemptsCount, const std::string& levelName,
                                            bool isRandomLevel, int levelLoopIndex, bool previousAttemptWin) {
  SendLevelFinish(levelIndex, attemptsCount, levelName, isRandomLevel, levelLoopIndex, previousAttemptWin, true, 100);
}

void VelmoIntegrationManager::LevelFail(int levelIndex, int attemptsCount, const std::string& levelName,
                                        bool isRandomLevel, int levelLoopIndex, bool previousAttemptWin,
                                        int progress) {
  SendLevelFinish(levelIndex, attemptsCount, levelName, isRandomLevel, levelLoopIndex, previousAttemptWin, false,
                  progress);
}

// Wins and losses share one event name and differ in "result" and "progress". Reading the time
// does not stop the clock, so a second finish for the same level would count on from the same
// start.
void VelmoIntegrationManager::SendLevelFinish(int levelIndex, int attemptsCount, const std::string& levelName,
                                              bool isRandomLevel, int levelLoopIndex, bool previousAttemptWin,
                                              bool win, int progress) {
  AnalyticsParamTable params = LevelParams(levelIndex, attemptsCount, levelName, isRandomLevel);
  params.Add("result", win ? WIN : LOSE);
  params.Add("time", LevelTime());
  params.Add("previous_result", previousAttemptWin ? WIN : LOSE);
  params.Add("progress", std::int32_t(progress));
  AddLoop(params, levelLoopIndex);
  Send(LEVEL_FINISH, std::move(params));
}

void VelmoIntegrationManager::LevelStart(int levelIndex) {
  AnalyticsParamTable params;
  // The short forms use the key "level" where the long forms use "level_number", but they run on
  // the same clock.
  params.Add("level", std::int32_t(levelIndex + 1));
  Send(LEVEL_START, std::move(params));
  LevelStarted();
}

void VelmoIntegrationManager::LevelFail(int levelIndex, const std::string& skinName) {
  AnalyticsParamTable params;
  params.Add("level", std::int32_t(levelIndex + 1));
  params.Add("result", LOSE);
  params.Add("time", LevelTime());
  params.Add("skin_name", skinName);
  // The short form takes no progress from the caller, so a loss is sent as 0 and a win as 100.
  params.Add("progress", std::int32_t(0));
  Send(LEVEL_FINISH, std::move(params));
}

void VelmoIntegrationManager::LevelComplete(int levelIndex, const std::string& skinName) {
  AnalyticsParamTable params;
  params.Add("level", std::int32_t(levelIndex + 1));
  params.Add("result", WIN);
  params.Add("time", LevelTime());
  params.Add("skin_name", skinName);
  params.Add("progress", std::int32_t(100));
  Send(LEVEL_FINISH, std::move(params));
}

// With 3 of 8 bots living the ratio is 0.375 and the percentage 62.5, which rounds to the even 62;
// with 1 of 8 it is 87.5 and gives 88. More living bots than the starting count would make the
// percentage negative, and the clamp turns that into 0.
int VelmoIntegrationManager::FailProgress(int livingBots, int botsCount) {
  // Also keeps the division below from having a zero divisor.
  if (botsCount <= 0) return 0;
  const float ratio = static_cast<float>(livingBots) / static_cast<float>(botsCount);
  const float percent = (1.f - ratio) * 100.f;
  // The default rounding mode is to nearest, ties to even.
  return std::clamp(static_cast<int>(std::nearbyint(percent)), 0, 100);
}

// ---------------------------------------------------------------- level time and pauses

void VelmoIntegrationManager::LevelStarted() {
  _currentLevelStartTime = TimeUtils::EpochNow();
  // _paused and _pauseStartTime stay as they are: if a level starts during a pause, that pause is
  // still open, and its part after the start must be subtracted.
  _pauseTime = 0;
}

// For a level started at 1000 with 20 seconds of finished pauses, a call at 1100 returns 80. If
// another pause has been open since 1070, its 30 seconds are taken off as well, which leaves 50.
// The call changes no state, so it can be repeated.
std::uint32_t VelmoIntegrationManager::LevelTime() const {
  const std::uint32_t now = TimeUtils::EpochNow();
  // Widened to 64 bits so that adding the open pause cannot overflow.
  std::uint64_t paused = _pauseTime;
  // A pause still open (a finish reported from the background) counts up to now.
  if (_paused) {
    const std::uint32_t from = std::max(_pauseStartTime, _currentLevelStartTime);
    if (now > from) paused += now - from;
  }
  // The wall clock may have been set back: never a wrapped-around time.
  if (now <= _currentLevelStartTime) return 0;
  const std::uint64_t elapsed = now - _currentLevelStartTime;
  // Finished pauses can exceed the elapsed time once the clock has been set back; the comparison
  // gives 0 where the unsigned subtraction would wrap.
  return elapsed > paused ? static_cast<std::uint32_t>(elapsed - paused) : 0;
}

void VelmoIntegrationManager::OnApplicationPause(bool paused) {
  const std::uint32_t now = TimeUtils::EpochNow();
  if (paused) {
    _pauseStartTime = now;
    _paused = true;
    return;
  }
  // A resume with no pause before it (the engine's first resume) adds nothing, and a pause that
  // began before the level started counts only from the start.
  if (!_paused) return;
  _paused = false;
  // For a pause from 990 to 1015 around a level start at 1000, only 15 seconds are added.
  const std::uint32_t from = std::max(_pauseStartTime, _currentLevelStartTime);
  // If the clock was set back during the pause, now may not be past from, and the pause adds
  // nothing instead of a wrapped-around value.
  if (now > from) _pauseTime += now - from;
}

// ---------------------------------------------------------------- advertising and the rest

void VelmoIntegrationManager::SendAd(const char* name, const char* adType, const std::string& placement,
                                     const char* result) {
  AnalyticsParamTable params;
  params.Add("ad_type", adType);
  params.Add("placement", placement);
  params.Add("result", result);
  // Sampled while the event is built, so it describes the network at the time of the report.
  params.Add("connection", Connection());
  Send(name, std::move(params));
}

void VelmoIntegrationManager::InterstitialAvailable(const std::string& placement) {
  SendAd(ADS_AVAILABLE, INTERSTITIAL, placement, "success");
}
void VelmoIntegrationManager::InterstitialNotAvailable(const std::string& placement) {
  SendAd(ADS_AVAILABLE, INTERSTITIAL, placement, "not_available");
}
void VelmoIntegrationManager::InterstitialShow(const std::string& placement) {
  SendAd(ADS_STARTED, INTERSTITIAL, placement, "start");
}
void VelmoIntegrationManager::InterstitialShown(const std::string& placement) {
  // Watched and clicked share the ADS_WATCH event and are told apart by "result" alone, so an
  // advertisement reported as both gives two such events.
  SendAd(ADS_WATCH, INTERSTITIAL, placement, "watched");
}
void VelmoIntegrationManager::InterstitialClicked(const std::string& placement) {
  SendAd(ADS_WATCH, INTERSTITIAL, placement, "clicked");
}
// Banners have this one report, with a fixed placement.
void VelmoIntegrationManager::BannerShown() { SendAd(ADS_WATCH, BANNER, PRE_LEVEL_PLACEMENT, "watched"); }
void VelmoIntegrationManager::RewardedAvailable(const std::string& placement) {
  SendAd(ADS_AVAILABLE, REWARDED, placement, "success");
}
void VelmoIntegrationManager::RewardedNotAvailable(const std::string& placement) {
  SendAd(ADS_AVAILABLE, REWARDED, placement, "not_available");
}
void VelmoIntegrationManager::RewardedShow(const std::string& placement) {
  SendAd(ADS_STARTED, REWARDED, placement, "start");
}
void VelmoIntegrationManager::RewardedShown(const std::string& placement) {
  SendAd(ADS_WATCH, REWARDED, placement, "watched");
}
void VelmoIntegrationManager::RewardedClicked(const std::string& placement) {
  SendAd(ADS_WATCH, REWARDED, placement, "clicked");
}

void VelmoIntegrationManager::RateUsResult(const std::string& showReason, int rateResult) {
  AnalyticsParamTable params;
  params.Add("show_reason", showReason);
  params.Add("rate_result", std::int32_t(rateResult));
  Send(RATE_US, std::move(params));
}

void VelmoIntegrationManager::SkinUnlock(const std::string& skinType, const std::string& skinName,
                                         const std::string& unlockType) {
  AnalyticsParamTable params;
  params.Add("skin_type", skinType);
  params.Add("skin_name", skinName);
  params.Add("unlock_type", unlockType);
  Send(SKIN_UNLOCK, std::move(params));
}

// Without a registry the event is logged as an error and dropped, not kept for a later try.
void VelmoIntegrationManager::Send(const char* name, AnalyticsParamTable params) {
  GameManager* registry = GameManager::instance();
  if (!registry) {
    engine::Log::Error(std::string("VelmoIntegrationManager: no manager registry, event not sent: ") + name);
    return;
  }
  // The event is a temporary that ends with this statement, so a backend that defers its work must
  // copy what it needs from it.
  registry->GetManager<AnalyticsManager>()->SendEvent(AnalyticsEvent(name, std::move(params)));
}

}  // namespace core
