#pragma once
#include <string>

#include "core/managers/BaseSceneManager.h"
#include "engine/object/Event.h"

namespace core {

class AdsManager;

// Holds the player in "Preloader" until advertising is ready enough, then goes on to the arena:
// first until every ad adapter is initialised (consent included), then until a banner, an
// interstitial and a rewarded ad are loaded or PreloaderParams.WaitingTime has passed.
//
// The first wait has a limit of its own, so a device without network or with a failing SDK
// still reaches the game; while the consent window is waiting for the player it does not run out.
class PreloaderSceneManager : public BaseSceneManager {
 public:
  static constexpr const char* COMPLETE = "Complete";
  static constexpr const char* INITIALIZATION_TIME_OUT = "InitializationTimeOut";
  // Seconds of game time the first wait lasts at most.
  static constexpr float INITIALIZATION_TIME_LIMIT = 10.f;

  std::string GetSceneName() const override { return "Preloader"; }
  void Init() override;
  void Release() override;

  void AddAdsInitializedListeners();
  void RemoveAdsInitializedListeners();
  void CheckAdsInitialized();
  void AddAdsLoadedListeners();
  void RemoveAdsLoadedListeners();
  void CheckAdsLoaded();
  void Complete();

 private:
  void OnInitializationTimeOut();

  AdsManager* Ads() const;

  engine::EventToken _initializedToken = 0;
  engine::EventToken _bannerToken = 0;
  engine::EventToken _interstitialToken = 0;
  engine::EventToken _rewardedToken = 0;
};

}  // namespace core
