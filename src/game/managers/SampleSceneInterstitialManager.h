#pragma once
#include <string>

#include "core/managers/BaseSceneManager.h"
#include "engine/object/Event.h"

namespace game {

// Interstitials during a match: a while after every explosion, when the player is still in, does
// not hold the bomb, at least two characters remain and the match has run long enough, and the
// game's and the ads manager's rules allow one. Game time stands still while the ad is on screen
// and runs again when it closes, or when it could not be displayed at all.
class SampleSceneInterstitialManager : public core::BaseSceneManager {
 public:
  static constexpr const char* INTERSTITIAL_PLACEMENT = "level";
  static constexpr const char* SHOW_INTERSTITIAL = "ShowInterstitial";

  std::string GetSceneName() const override { return "SampleScene"; }
  void Init() override;
  void Release() override;

  void OnMatchStarted();
  void OnBombExploded();
  void ShowInterstitial();
  void OnInterstitialShown();
  void StopAll();
  void ResumeAll();

  // The in-match rules (2 of the combined policy) for the present moment.
  bool InMatchRulesAllow() const;
  bool IsShowing() const { return _shownToken != 0; }

 private:
  void OnInterstitialFailedToDisplay();
  void DropAdListeners();

  float _matchStartTime = 0;
  engine::EventToken _matchStartedToken = 0;
  engine::EventToken _bombExplodedToken = 0;
  engine::EventToken _shownToken = 0;
  engine::EventToken _failedToken = 0;
};

}  // namespace game
