#pragma once
#include <cstdint>
#include <string>

#include "core/analytics/AnalyticsParamTable.h"
#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"

namespace core {

// The publisher's analytics vocabulary: level start and finish with numbering, attempts, play
// time and progress; the life of every advertisement (available, started, watched, clicked) with
// its placement and the connectivity at that moment; the rate-us answer; skin unlocks. Each
// operation builds one event and hands it to the AnalyticsManager at once.
//
// Level play time is wall-clock seconds since the last level start, less the time the
// application spent paused since then.
class VelmoIntegrationManager : public engine::Component, public IBaseManager {
 public:
  static constexpr const char* LEVEL_START = "level_start";
  static constexpr const char* LEVEL_FINISH = "level_finish";
  static constexpr const char* ADS_AVAILABLE = "video_ads_available";
  static constexpr const char* ADS_STARTED = "video_ads_started";
  static constexpr const char* ADS_WATCH = "video_ads_watch";
  static constexpr const char* RATE_US = "rate_us";
  static constexpr const char* SKIN_UNLOCK = "skin_unlock";

  static constexpr const char* INTERSTITIAL = "interstitial";
  static constexpr const char* REWARDED = "rewarded";
  static constexpr const char* BANNER = "banner";
  static constexpr const char* PRE_LEVEL_PLACEMENT = "pre_level";

  void OnApplicationPause(bool paused) override;

  // Long forms, the ones the game sends. A negative levelLoopIndex leaves "level_loop" out.
  void LevelStart(int levelIndex, int attemptsCount, const std::string& levelName, bool isRandomLevel,
                  int levelLoopIndex, bool previousAttemptWin);
  void LevelComplete(int levelIndex, int attemptsCount, const std::string& levelName, bool isRandomLevel,
                     int levelLoopIndex, bool previousAttemptWin);
  void LevelFail(int levelIndex, int attemptsCount, const std::string& levelName, bool isRandomLevel,
                 int levelLoopIndex, bool previousAttemptWin, int progress);

  // Short forms, part of the scheme but not sent by this game.
  void LevelStart(int levelIndex);
  void LevelFail(int levelIndex, const std::string& skinName);
  void LevelComplete(int levelIndex, const std::string& skinName);

  void InterstitialAvailable(const std::string& placement);
  void InterstitialNotAvailable(const std::string& placement);
  void InterstitialShow(const std::string& placement);
  void InterstitialShown(const std::string& placement);
  void InterstitialClicked(const std::string& placement);
  void BannerShown();
  void RewardedAvailable(const std::string& placement);
  void RewardedNotAvailable(const std::string& placement);
  void RewardedShow(const std::string& placement);
  void RewardedShown(const std::string& placement);
  void RewardedClicked(const std::string& placement);

  void RateUsResult(const std::string& showReason, int rateResult);
  void SkinUnlock(const std::string& skinType, const std::string& skinName, const std::string& unlockType);

  // How far a lost match got: 100 × (1 − living bots ÷ bots at start), the quotient in single
  // precision, rounded half to even; 0 to 100 whatever the counts.
  static int FailProgress(int livingBots, int botsCount);

  // Seconds of play since the last level start, net of pauses; never below 0.
  std::uint32_t LevelTime() const;

 private:
  void LevelStarted();
  void Send(const char* name, AnalyticsParamTable params);
  void SendAd(const char* name, const char* adType, const std::string& placement, const char* result);
  void SendLevelFinish(int levelIndex, int attemptsCount, const std::string& levelName, bool isRandomLevel,
                       int levelLoopIndex, bool previousAttemptWin, bool win, int progress);

  std::uint32_t _currentLevelStartTime = 0;
  std::uint32_t _pauseTime = 0;
  std::uint32_t _pauseStartTime = 0;
  bool _paused = false;
};

}  // namespace core
