/*
 * Decides whether an ad may come between matches and ties the restart to its outcome. When
 * CheckInterstitial returns true, the restart is left to the ad's events: either outcome drops
 * both listeners and then calls RestartSceneForce. When it returns false, nothing is pending. The
 * ads and analytics managers are optional here and come back as null when not registered.
 */
#include "core/ads/AdsManager.h"
#include "core/analytics/VelmoIntegrationManager.h"
#include "core/managers/GameManager.h"
#include "core/utils/TimeUtils.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"
#include "game/managers/SampleSceneManager.h"

namespace game {

namespace {
core::GameManager& Registry() { return *core::GameManager::instance(); }
core::AdsManager* Ads() {
  return Registry().HasManager<core::AdsManager>() ? Registry().GetManager<core::AdsManager>() : nullptr;
}
core::VelmoIntegrationManager* Publisher() {
  return Registry().HasManager<core::VelmoIntegrationManager>() ? Registry().GetManager<core::VelmoIntegrationManager>()
                                                                : nullptr;
}
}  // namespace

void SampleSceneManager::ShowBottomBanner() {
  core::AdsManager* ads = Ads();
  // The switch that disables interstitials also keeps the banner away.
  if (ads && !ads->InterstitialDisabled()) ads->ShowBanner(core::BannerPlacementType::Bottom);
}

bool SampleSceneManager::CanShowInterstitial() const {
  const GameUserData& god = Registry().GetManager<GameDynamicDataContainer>()->God();
  const GameParamsStaticData& params = Registry().GetManager<GameStaticDataContainer>()->GameParams;
  if (god.AttemptsCount() < params.MinAttemptsCountToShowAds) return false;
  // In 64 bits: a registration time near the end of the clock's range must not wrap to "long ago".
  const std::int64_t allowedFrom = std::int64_t(god.RegistrationTime()) + params.InterstialFirstSessionDelay;
  // The limit is inclusive: registered at 1000 with a delay of 600, the player can see ads from
  // 1600 on.
  return std::int64_t(core::TimeUtils::EpochNow()) >= allowedFrom;
}

bool SampleSceneManager::CheckInterstitial() {
  core::AdsManager* ads = Ads();
  if (!ads || !CanShowInterstitial() || !ads->CanRequestInterstitial()) return false;
  core::VelmoIntegrationManager* publisher = Publisher();
  // Only this refusal is reported to analytics; those above return silently.
  if (!ads->CanShowInterstitial()) {
    if (publisher) publisher->InterstitialNotAvailable(PRE_LEVEL_PLACEMENT);
    return false;
  }
  // Removes listeners left by an earlier call, whose tokens would be overwritten below and which
  // could then restart the scene a second time.
  DropInterstitialListeners();
  _interstitialShownToken = ads->OnInterstitialShown.Subscribe(this, [this] { OnInterstitialShown(); });
  // An ad that cannot be displayed never closes: the restart goes on without it.
  _interstitialFailedToken = ads->OnInterstitialFailedToDisplay.Subscribe(this, [this] {
    DropInterstitialListeners();
    RestartSceneForce();
  });
  if (publisher) {
    publisher->InterstitialAvailable(PRE_LEVEL_PLACEMENT);
    publisher->InterstitialShow(PRE_LEVEL_PLACEMENT);
  }
  ads->ShowInterstitial();
  return true;
}

void SampleSceneManager::OnInterstitialShown() {
  // Comes before the restart, so that a later ad event cannot trigger another one.
  DropInterstitialListeners();
  if (core::VelmoIntegrationManager* publisher = Publisher()) publisher->InterstitialShown(PRE_LEVEL_PLACEMENT);
  RestartSceneForce();
}

void SampleSceneManager::DropInterstitialListeners() {
  if (core::AdsManager* ads = Ads()) {
    if (_interstitialShownToken) ads->OnInterstitialShown.Unsubscribe(_interstitialShownToken);
    if (_interstitialFailedToken) ads->OnInterstitialFailedToDisplay.Unsubscribe(_interstitialFailedToken);
  }
  // Cleared even when there is no ads manager left to unsubscribe from.
  _interstitialShownToken = _interstitialFailedToken = 0;
}

}  // namespace game
