/*
 * Takes the boot through two waits and then requests the scene switch. Init subscribes to
 * advertising initialisation, arms a time limit and checks the state at once. When initialisation
 * is done, CheckAdsInitialized swaps that listener and timer for three ad-loaded listeners and a
 * second timer. Either all three ads or the timer leads to Complete, and Release drops what is
 * still subscribed or scheduled.
 */
#include "core/managers/PreloaderSceneManager.h"

#include "core/ads/AdsManager.h"
#include "core/constants/Scenes.h"
#include "core/data/static/StaticDataContainer.h"
#include "core/managers/GameManager.h"
#include "core/managers/PrivacyManager.h"
#include "core/managers/ScenesManager.h"
#include "engine/platform/Log.h"

namespace core {

namespace {
// Zero stands for no subscription, so a repeated drop does nothing and the add methods can
// subscribe again.
void Drop(engine::Event<>& event, engine::EventToken& token) {
  if (token) event.Unsubscribe(token);
  token = 0;
}
}  // namespace

AdsManager* PreloaderSceneManager::Ads() const { return GameManager::instance()->GetManager<AdsManager>(); }

void PreloaderSceneManager::Init() {
  AddAdsInitializedListeners();
  // Advertising may have initialised before the subscription was made; the event alone would then
  // not end the wait.
  CheckAdsInitialized();
}

void PreloaderSceneManager::Release() {
  RemoveAdsInitializedListeners();
  RemoveAdsLoadedListeners();
}

void PreloaderSceneManager::AddAdsInitializedListeners() {
  if (!_initializedToken) _initializedToken = Ads()->OnInitialized.Subscribe(this, [this] { CheckAdsInitialized(); });
  Invoke(INITIALIZATION_TIME_OUT, INITIALIZATION_TIME_LIMIT, [this] { OnInitializationTimeOut(); });
}

void PreloaderSceneManager::RemoveAdsInitializedListeners() {
  Drop(Ads()->OnInitialized, _initializedToken);
  CancelInvoke(INITIALIZATION_TIME_OUT);
}

void PreloaderSceneManager::CheckAdsInitialized() {
  if (!Ads()->Initialized()) return;
  // The first timer has to go before the second wait begins. Left running, it could call Complete
  // while ads are still loading.
  RemoveAdsInitializedListeners();
  AddAdsLoadedListeners();
  CheckAdsLoaded();
}

void PreloaderSceneManager::OnInitializationTimeOut() {
  // A player reading the consent window is not a failing SDK: keep waiting for the answer.
  GameManager* registry = GameManager::instance();
  if (registry->HasManager<PrivacyManager>() && registry->GetManager<PrivacyManager>()->IsAsking()) {
    // Arms a full new limit. If the window is still open at 10 seconds, the next look comes at 20,
    // even when the player answers at 12, unless advertising initialises first.
    Invoke(INITIALIZATION_TIME_OUT, INITIALIZATION_TIME_LIMIT, [this] { OnInitializationTimeOut(); });
    return;
  }
  engine::Log::Warning("PreloaderSceneManager: advertising did not initialise in time; going on without it");
  // Also ends the subscription, so a late initialisation does not start the second wait after the
  // switch was requested.
  RemoveAdsInitializedListeners();
  Complete();
}

void PreloaderSceneManager::AddAdsLoadedListeners() {
  AdsManager* ads = Ads();
  if (!_bannerToken) _bannerToken = ads->OnBannerLoaded.Subscribe(this, [this] { CheckAdsLoaded(); });
  if (!_interstitialToken) _interstitialToken = ads->OnInterstitialLoaded.Subscribe(this, [this] { CheckAdsLoaded(); });
  if (!_rewardedToken) _rewardedToken = ads->OnRewardedLoaded.Subscribe(this, [this] { CheckAdsLoaded(); });
  const float waitingTime = GameManager::instance()->GetManager<StaticDataContainer>()->PreloaderParams.WaitingTime;
  Invoke(COMPLETE, waitingTime, [this] { Complete(); });
}

void PreloaderSceneManager::RemoveAdsLoadedListeners() {
  AdsManager* ads = Ads();
  Drop(ads->OnBannerLoaded, _bannerToken);
  Drop(ads->OnInterstitialLoaded, _interstitialToken);
  Drop(ads->OnRewardedLoaded, _rewardedToken);
  CancelInvoke(COMPLETE);
}

void PreloaderSceneManager::CheckAdsLoaded() {
  AdsManager* ads = Ads();
  // Two loaded kinds out of three are not enough; the wait then goes on until another load event
  // or the timer.
  if (!ads->BannerLoaded() || !ads->InterstitialLoaded() || !ads->RewardedLoaded()) return;
  // Cancels the pending timer, which would otherwise request the scene switch a second time.
  RemoveAdsLoadedListeners();
  Complete();
}

void PreloaderSceneManager::Complete() {
  GameManager::instance()->GetManager<ScenesManager>()->SwitchToScene(Scenes::SAMPLE_SCENE, false);
}

}  // namespace core
