#pragma once
#include <string>

#include "core/ads/BaseAdsManager.h"
#include "engine/object/Event.h"
#include "engine/sdk/AdMediationEvents.h"

namespace engine::sdk {
class AdMediation;
}

namespace core {

class MaxApplovinParamsStaticData;
class PrivacyManager;

// The adapter over the ad-mediation SDK. Initialises the SDK with the key from the static data,
// asks for privacy consent first when the SDK says consent rules apply, then keeps one
// interstitial, one rewarded ad and one banner loaded: reloads after every use, and retries a
// failed load after 2, 4, 8 ... 64 seconds of game time (64 from then on; a success starts over).
// Load failures stay in here; a failed display reloads at once and fires the matching
// ...FailedToDisplay event, since no close will follow.
class MaxApplovinAdsManager : public BaseAdsManager {
 public:
  static constexpr int MAX_RETRY_EXPONENT = 6;
  static constexpr const char* LOAD_INTERSTITIAL = "LoadInterstitial";
  static constexpr const char* LOAD_REWARDED = "LoadRewarded";

  // Seconds of game time before the reload after `attempt` consecutive failures (attempt >= 1).
  static double RetryDelay(int attempt);

  void Init() override;
  bool CanShowInterstitial() override;
  void ShowInterstitial() override;
  bool CanShowRewarded() override;
  void ShowRewarded() override;
  bool CanShowBanner(BannerPlacementType placementType) override;
  void ShowBanner(BannerPlacementType placementType) override;
  void HideBanners() override;

  bool NeedToShowPrivacy() const;
  void ShowPrivacyAndInitialize();
  void Initialization();
  // Raises Initialized only; the flow does not use it.
  void FinishInitialization() { SetInitialized(true); }
  void LoadInterstitial();
  void LoadRewarded();
  void LoadBanner();

  // Constant on this platform.
  static bool NeedDelayedInitialization() { return false; }
  static bool IosAttAvailable() { return false; }
  static void InitializeAudienceNetwork() {}

  int InterstitialRetryAttempt() const { return _interstitialRetryAttempt; }
  int RewardedRetryAttempt() const { return _rewardedRetryAttempt; }
  bool AdPrepared() const { return _adPrepared; }
  BannerPlacementType PendingBanner() const { return _needShowBanner; }

 private:
  void OnSdkInitialized(const engine::sdk::SdkConfiguration& configuration);
  void SubscribeInterstitial();
  void SubscribeBanner();
  void SubscribeRewarded();
  void OnInterstitialLoadFailed();
  void OnRewardedLoadFailed();
  PrivacyManager* Privacy() const;
  const std::string& InterstitialId() const;
  const std::string& RewardedId() const;
  const std::string& BannerId() const;

  int _interstitialRetryAttempt = 0;
  int _rewardedRetryAttempt = 0;
  bool _adPrepared = false;
  BannerPlacementType _needShowBanner = BannerPlacementType::None;

  engine::sdk::AdMediation* _sdk = nullptr;
  const MaxApplovinParamsStaticData* _params = nullptr;
  engine::sdk::SdkConfiguration _configuration;
  engine::EventToken _privacyListener = 0;
  bool _initializationDone = false;
};

}  // namespace core
