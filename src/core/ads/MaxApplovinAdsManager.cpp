/*
 * Drives the mediation SDK through callbacks. Init starts the SDK and its answer decides between
 * going straight to Initialization and waiting for the player's consent. Initialization runs its
 * body once, subscribes to each ad format and requests the first ads; from then on the SDK's
 * callbacks keep things going, since a close, a failed display or a delayed retry leads to the
 * next load. A banner asked for too early is remembered and shown at the end of Initialization. An
 * empty ad unit id switches that format off.
 */
#include "core/ads/MaxApplovinAdsManager.h"

#include <algorithm>
#include <cmath>

#include "core/ads/AdSettings.h"
#include "core/data/static/StaticDataContainer.h"
#include "core/managers/GameManager.h"
#include "core/managers/PrivacyManager.h"
#include "engine/platform/Log.h"
#include "engine/sdk/AdMediation.h"

namespace core {

namespace {
using engine::sdk::AdError;
using engine::sdk::AdInfo;
using engine::sdk::AdReward;
using engine::sdk::BannerPosition;

const MaxApplovinParamsStaticData kNoParams;
}  // namespace

// Computes two to the power of attempt: 1 gives 2, 3 gives 8, and 9 is clamped to 6 and gives 64.
double MaxApplovinAdsManager::RetryDelay(int attempt) {
  return std::ldexp(1.0, std::clamp(attempt, 0, MAX_RETRY_EXPONENT));
}

// The three id getters read _params without a check, so they may be called only after Init has set
// it.
const std::string& MaxApplovinAdsManager::InterstitialId() const { return _params->InterstitialAdUnitId(); }
const std::string& MaxApplovinAdsManager::RewardedId() const { return _params->RewardedAdUnitId(); }
const std::string& MaxApplovinAdsManager::BannerId() const { return _params->BannerAdUnitId(); }

void MaxApplovinAdsManager::Init() {
  GameManager* registry = GameManager::instance();
  _params = registry && registry->HasManager<StaticDataContainer>()
                ? &registry->GetManager<StaticDataContainer>()->AdsParams.MaxApplovin
                : &kNoParams;
  // Set after _params, so a non-null _sdk also means that the ids can be read; the CanShow and
  // Show methods rely on this.
  _sdk = &engine::sdk::AdMediation::Current();
  // Subscribed before InitializeSdk, so the answer is caught even if it comes during that call.
  _sdk->OnSdkInitialized.Subscribe(this, [this](const engine::sdk::SdkConfiguration& c) { OnSdkInitialized(c); });
  AdSettings::SetDataProcessingOptions({});
  _sdk->SetSdkKey(_params->SdkKey);
  _sdk->InitializeSdk();
}

void MaxApplovinAdsManager::OnSdkInitialized(const engine::sdk::SdkConfiguration& configuration) {
  // Stored first because NeedToShowPrivacy reads the consent state from the member.
  _configuration = configuration;
  if (NeedToShowPrivacy()) return ShowPrivacyAndInitialize();
  // Accepted in an earlier session (or the consent flow is off): the SDK must hear it again in
  // this one, or it would serve as if the player had never agreed.
  if (configuration.ConsentState == engine::sdk::ConsentDialogState::Applies) _sdk->SetHasUserConsent(true);
  Initialization();
}

PrivacyManager* MaxApplovinAdsManager::Privacy() const {
  GameManager* registry = GameManager::instance();
  return registry && registry->HasManager<PrivacyManager>() ? registry->GetManager<PrivacyManager>() : nullptr;
}

bool MaxApplovinAdsManager::NeedToShowPrivacy() const {
  if (_configuration.ConsentState != engine::sdk::ConsentDialogState::Applies) return false;
  const PrivacyManager* privacy = Privacy();
  // A missing PrivacyManager counts as consent still needed, which leads to the branch that logs
  // an error and starts no ads.
  return !privacy || !privacy->Accepted();
}

// Runs once from the SDK's answer and again on each privacy change until the player has accepted.
// A change without acceptance calls Check again and keeps the listener.
void MaxApplovinAdsManager::ShowPrivacyAndInitialize() {
  PrivacyManager* privacy = Privacy();
  if (!privacy) {
    // Consent applies and nobody can ask for it: no ads rather than ads without consent.
    engine::Log::Error("MaxApplovinAdsManager: consent applies but there is no PrivacyManager");
    return;
  }
  if (privacy->Accepted()) {
    // Dropped before going on, so later privacy changes do not come back here. Token 0 means that
    // no listener is registered.
    if (_privacyListener) privacy->OnChanged.Unsubscribe(_privacyListener);
    _privacyListener = 0;
    _sdk->SetHasUserConsent(true);
    Initialization();
    return;
  }
  // The token prevents a second subscription on repeated passes. Listening starts before Check, so
  // an acceptance made during that call is not missed.
  if (!_privacyListener) _privacyListener = privacy->OnChanged.Subscribe(this, [this] { ShowPrivacyAndInitialize(); });
  privacy->Check();
}

void MaxApplovinAdsManager::Initialization() {
  // The SDK may report itself initialised more than once; the formats are set up once.
  if (_initializationDone) return;
  _initializationDone = true;
  // Listeners run at once, while _adPrepared is still false, so a banner they ask for is queued
  // and shown at the end of this method.
  SetInitialized(true);
  // Each format is subscribed before its first load, so an early result finds its handler.
  SubscribeInterstitial();
  LoadInterstitial();
  SubscribeBanner();
  LoadBanner();
  SubscribeRewarded();
  LoadRewarded();
  // Must be set before the call to ShowBanner below, which would otherwise only queue the banner
  // again.
  _adPrepared = true;
  if (_needShowBanner != BannerPlacementType::None) {
    ShowBanner(_needShowBanner);
    _needShowBanner = BannerPlacementType::None;
  }
}

void MaxApplovinAdsManager::SubscribeInterstitial() {
  _sdk->OnInterstitialLoaded.Subscribe(this, [this](const std::string&, const AdInfo&) {
    // The next failure starts again at a 2 second wait. The flag below rises only on the first
    // load, so later loads fire no event.
    _interstitialRetryAttempt = 0;
    SetInterstitialLoaded(true);
  });
  _sdk->OnInterstitialLoadFailed.Subscribe(this, [this](const std::string&, const AdError&) { OnInterstitialLoadFailed(); });
  _sdk->OnInterstitialFailedToDisplay.Subscribe(this, [this](const std::string&, const AdError&, const AdInfo&) {
    LoadInterstitial();
    OnInterstitialFailedToDisplay.Invoke();
  });
  // The close, not the moment of display, counts as shown; AdsManager sets its interval stamp from
  // this event.
  _sdk->OnInterstitialHidden.Subscribe(this, [this](const std::string&, const AdInfo&) {
    OnInterstitialShown.Invoke();
    LoadInterstitial();
  });
  _sdk->OnInterstitialClicked.Subscribe(this, [this](const std::string&, const AdInfo&) { OnInterstitialClicked.Invoke(); });
  _sdk->OnInterstitialDisplayed.Subscribe(this, [](const std::string&, const AdInfo&) {});
}

void MaxApplovinAdsManager::SubscribeBanner() {
  _sdk->OnBannerLoaded.Subscribe(this, [this](const std::string&, const AdInfo&) {
    // The loaded event fires for the first banner only, the updated event for each one, including
    // the first.
    SetBannerLoaded(true);
    OnBannerUpdated.Invoke();
  });
  _sdk->OnBannerClicked.Subscribe(this, [this](const std::string&, const AdInfo&) { OnBannerClicked.Invoke(); });
}

void MaxApplovinAdsManager::SubscribeRewarded() {
  _sdk->OnRewardedLoaded.Subscribe(this, [this](const std::string&, const AdInfo&) {
    _rewardedRetryAttempt = 0;
    SetRewardedLoaded(true);
  });
  _sdk->OnRewardedLoadFailed.Subscribe(this, [this](const std::string&, const AdError&) { OnRewardedLoadFailed(); });
  _sdk->OnRewardedFailedToDisplay.Subscribe(this, [this](const std::string&, const AdError&, const AdInfo&) {
    LoadRewarded();
    OnRewardedFailedToDisplay.Invoke();
  });
  _sdk->OnRewardedDisplayed.Subscribe(this, [](const std::string&, const AdInfo&) {});
  _sdk->OnRewardedClicked.Subscribe(this, [this](const std::string&, const AdInfo&) { OnRewardedClicked.Invoke(); });
  // Closing reports a dismissal whether or not the reward was earned; only the reward callback
  // below fires OnRewardedShown, so rewards should hang on that event.
  _sdk->OnRewardedHidden.Subscribe(this, [this](const std::string&, const AdInfo&) {
    OnRewardedDismissed.Invoke();
    LoadRewarded();
  });
  _sdk->OnRewardedReceivedReward.Subscribe(this, [this](const std::string&, const AdReward&, const AdInfo&) {
    OnRewardedShown.Invoke();
    LoadRewarded();
  });
}

void MaxApplovinAdsManager::OnInterstitialLoadFailed() {
  // Counted before the delay is computed, so the first failure gives attempt 1 and waits 2
  // seconds, not 1.
  ++_interstitialRetryAttempt;
  Invoke(LOAD_INTERSTITIAL, RetryDelay(_interstitialRetryAttempt), [this] { LoadInterstitial(); });
}

void MaxApplovinAdsManager::OnRewardedLoadFailed() {
  ++_rewardedRetryAttempt;
  Invoke(LOAD_REWARDED, RetryDelay(_rewardedRetryAttempt), [this] { LoadRewarded(); });
}

void MaxApplovinAdsManager::LoadInterstitial() {
  if (!InterstitialId().empty()) _sdk->LoadInterstitial(InterstitialId());
}

void MaxApplovinAdsManager::LoadRewarded() {
  if (!RewardedId().empty()) _sdk->LoadRewardedAd(RewardedId());
}

void MaxApplovinAdsManager::LoadBanner() {
  if (BannerId().empty()) return;
  // The position is only a starting point; ShowBanner moves the banner when a placement is given.
  _sdk->CreateBanner(BannerId(), BannerPosition::BottomCenter);
  _sdk->SetBannerBackgroundColor(BannerId(), _params->BannerBackgroundColor);
}

// Asks for the SDK's present state instead of using the loaded flag, which stays up after the ad
// has been used.
bool MaxApplovinAdsManager::CanShowInterstitial() {
  return _sdk && !InterstitialId().empty() && _sdk->IsInterstitialReady(InterstitialId());
}

void MaxApplovinAdsManager::ShowInterstitial() {
  if (_sdk) _sdk->ShowInterstitial(InterstitialId());
}

bool MaxApplovinAdsManager::CanShowRewarded() {
  return _sdk && !RewardedId().empty() && _sdk->IsRewardedAdReady(RewardedId());
}

void MaxApplovinAdsManager::ShowRewarded() {
  if (_sdk) _sdk->ShowRewardedAd(RewardedId());
}

// Does not ask whether a banner is loaded or the SDK is ready, because ShowBanner accepts early
// requests and queues them. The placement makes no difference.
bool MaxApplovinAdsManager::CanShowBanner(BannerPlacementType /*placementType*/) {
  return _params && !BannerId().empty();
}

void MaxApplovinAdsManager::ShowBanner(BannerPlacementType placementType) {
  if (!_adPrepared) {
    // Only the latest early request is kept: Top followed by Center shows Center.
    _needShowBanner = placementType;
    return;
  }
  if (BannerId().empty()) return;
  switch (placementType) {
    case BannerPlacementType::Top: _sdk->UpdateBannerPosition(BannerId(), BannerPosition::TopCenter); break;
    case BannerPlacementType::Center: _sdk->UpdateBannerPosition(BannerId(), BannerPosition::Centered); break;
    case BannerPlacementType::Bottom: _sdk->UpdateBannerPosition(BannerId(), BannerPosition::BottomCenter); break;
    case BannerPlacementType::None: break;
  }
  _sdk->ShowBanner(BannerId());
  OnBannerShown.Invoke();
}

void MaxApplovinAdsManager::HideBanners() {
  // Also cancels a queued banner, which would otherwise appear once Initialization finishes, even
  // though it had been hidden.
  _needShowBanner = BannerPlacementType::None;
  if (_sdk && !BannerId().empty()) _sdk->HideBanner(BannerId());
}

}  // namespace core
