/*
 * Chooses among ad adapters and passes their events on. Awake picks the parameters, creates the
 * adapters, connects their events and only then initialises them. Readiness questions need a yes
 * from every live adapter, while a show goes to the first one, in order of adding, that can serve
 * it. Interstitials must also pass the time checks, which rest on two stamps: the session start
 * and the last interstitial, the latter updated by the adapters' events.
 */
#include "core/ads/AdsManager.h"

#include "core/ads/MaxApplovinAdsManager.h"
#include "core/data/static/StaticDataContainer.h"
#include "core/managers/GameManager.h"
#include "core/utils/TimeUtils.h"

namespace core {

namespace {
// Stands in when no static data is registered, so that _params can be read without a null check
// once Awake has run.
const AdsParamsStaticData kNoParams;
}  // namespace

void AdsManager::Awake() {
  _sessionStartTime = TimeUtils::EpochNow();
  GameManager* registry = GameManager::instance();
  _params = registry && registry->HasManager<StaticDataContainer>()
                ? &registry->GetManager<StaticDataContainer>()->AdsParams
                : &kNoParams;
  CreateManagers();
  for (BaseAdsManager* adapter : Managers()) {
    // Connected before Init, because an adapter may raise its events while it is still
    // initialising.
    Relay(*adapter);
    adapter->Init();
  }
}

void AdsManager::CreateManagers() { AddManager<MaxApplovinAdsManager>(); }

// Builds a new list on each call and leaves out adapters whose reference no longer resolves.
// Callers loop over this copy, so an event handler that adds an adapter does not disturb a loop in
// progress.
std::vector<BaseAdsManager*> AdsManager::Managers() const {
  std::vector<BaseAdsManager*> live;
  for (const auto& ref : _managers)
    if (BaseAdsManager* adapter = ref.Get()) live.push_back(adapter);
  return live;
}

void AdsManager::Relay(BaseAdsManager& adapter) {
  // The inner lambda outlives this call but captures a reference only to an event that is a member
  // of this manager.
  auto forward = [this](engine::Event<>& from, engine::Event<>& to) {
    from.Subscribe(this, [&to] { to.Invoke(); });
  };
  adapter.OnInitialized.Subscribe(this, [this] { OnAdapterInitialized(); });
  adapter.OnInterstitialShown.Subscribe(this, [this] { OnAdapterInterstitialShown(); });
  adapter.OnRewardedShown.Subscribe(this, [this] { OnAdapterRewardedShown(); });
  forward(adapter.OnInterstitialLoaded, OnInterstitialLoaded);
  forward(adapter.OnInterstitialClicked, OnInterstitialClicked);
  forward(adapter.OnRewardedDismissed, OnRewardedDismissed);
  forward(adapter.OnRewardedLoaded, OnRewardedLoaded);
  forward(adapter.OnRewardedClicked, OnRewardedClicked);
  forward(adapter.OnBannerShown, OnBannerShown);
  forward(adapter.OnBannerLoaded, OnBannerLoaded);
  forward(adapter.OnBannerUpdated, OnBannerUpdated);
  forward(adapter.OnBannerClicked, OnBannerClicked);
  forward(adapter.OnInterstitialFailedToDisplay, OnInterstitialFailedToDisplay);
  forward(adapter.OnRewardedFailedToDisplay, OnRewardedFailedToDisplay);
}

void AdsManager::OnAdapterInitialized() {
  // With two adapters the first one's event finds the other still not ready and is held back; the
  // second one's passes. This relies on an adapter setting its flag before it fires.
  if (Initialized()) OnInitialized.Invoke();
}

void AdsManager::OnAdapterInterstitialShown() {
  OnInterstitialShown.Invoke();
  // Stamped when the ad closes, so the interval does not include viewing time. Listeners of the
  // event above still see the previous stamp.
  _lastInterstitialShowTime = TimeUtils::EpochNow();
}

void AdsManager::OnAdapterRewardedShown() {
  // If the parameter is set, a rewarded ad also restarts the interstitial interval; here the stamp
  // is set before listeners run.
  if (_params->ResetInterstitialShowTimeOnRewarded) _lastInterstitialShowTime = TimeUtils::EpochNow();
  OnRewardedShown.Invoke();
}

template <class Pred>
bool AdsManager::All(Pred pred) const {
  for (BaseAdsManager* adapter : Managers())
    if (!pred(*adapter)) return false;
  return true;
}

// Adapters added earlier take priority; null means that none qualifies.
template <class Pred>
BaseAdsManager* AdsManager::First(Pred pred) const {
  for (BaseAdsManager* adapter : Managers())
    if (pred(*adapter)) return adapter;
  return nullptr;
}

bool AdsManager::Initialized() const { return All([](BaseAdsManager& a) { return a.Initialized(); }); }
bool AdsManager::BannerLoaded() const { return All([](BaseAdsManager& a) { return a.BannerLoaded(); }); }
bool AdsManager::InterstitialLoaded() const { return All([](BaseAdsManager& a) { return a.InterstitialLoaded(); }); }
bool AdsManager::RewardedLoaded() const { return All([](BaseAdsManager& a) { return a.RewardedLoaded(); }); }

void AdsManager::SetInterstitialDisabled(bool value) {
  // Lets callers repeat the present value freely, as AdsDisablerManager does on every data change,
  // without hiding banners or firing the event again.
  if (value == _interstitialDisabled) return;
  _interstitialDisabled = value;
  if (value) HideBanners();
  OnInterstitialDisabledChanged.Invoke();
}

// Sums are taken in 64 bits: a designer's "never" (a huge delay) must not wrap round to "now".
bool AdsManager::CanRequestInterstitial() const {
  if (_interstitialDisabled) return false;
  const std::uint64_t now = TimeUtils::EpochNow();
  // With session start 1000, a delay of 60 and an interval of 90, requests fail until 1060. The
  // last-show stamp starts at 0, so the interval does not hold back the first ad; one closed at
  // 1080 blocks the next until 1170.
  if (now < std::uint64_t(_sessionStartTime) + _params->InterstitialStartSessionDelay) return false;
  return now >= std::uint64_t(_lastInterstitialShowTime) + _params->InterstitialInterval;
}

bool AdsManager::CanShowInterstitial() const {
  return CanRequestInterstitial() && First([](BaseAdsManager& a) { return a.CanShowInterstitial(); });
}

bool AdsManager::ShowInterstitial() {
  // Pacing is checked again here, so a caller who skips CanShowInterstitial cannot get round it.
  // False means nothing was started; true means an adapter was asked, not that the ad appeared.
  if (!CanRequestInterstitial()) return false;
  BaseAdsManager* adapter = First([](BaseAdsManager& a) { return a.CanShowInterstitial(); });
  if (!adapter) return false;
  adapter->ShowInterstitial();
  return true;
}

bool AdsManager::CanShowRewarded() const {
  return First([](BaseAdsManager& a) { return a.CanShowRewarded(); }) != nullptr;
}

bool AdsManager::ShowRewarded() {
  BaseAdsManager* adapter = First([](BaseAdsManager& a) { return a.CanShowRewarded(); });
  if (!adapter) return false;
  adapter->ShowRewarded();
  return true;
}

bool AdsManager::CanShowBanner(BannerPlacementType placementType) const {
  if (_interstitialDisabled) return false;
  return First([placementType](BaseAdsManager& a) { return a.CanShowBanner(placementType); }) != nullptr;
}

bool AdsManager::ShowBanner(BannerPlacementType placementType) {
  // Lowering the flag later does not bring back hidden banners; someone has to ask for them again.
  if (_interstitialDisabled) return false;
  BaseAdsManager* adapter = First([placementType](BaseAdsManager& a) { return a.CanShowBanner(placementType); });
  if (!adapter) return false;
  adapter->ShowBanner(placementType);
  return true;
}

void AdsManager::HideBanners() {
  for (BaseAdsManager* adapter : Managers()) adapter->HideBanners();
}

}  // namespace core
