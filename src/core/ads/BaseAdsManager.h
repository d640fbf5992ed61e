#pragma once
#include "core/ads/BannerPlacementType.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"

namespace core {

// The contract of one ad-network adapter: a component on the ads manager's object. The four
// readiness flags are latched: each rises once (firing its event once) and never falls.
class BaseAdsManager : public engine::Component {
 public:
  engine::Event<> OnInitialized;
  engine::Event<> OnInterstitialShown;  // shown and closed
  engine::Event<> OnInterstitialLoaded;
  engine::Event<> OnInterstitialClicked;
  engine::Event<> OnRewardedShown;  // the reward was earned
  engine::Event<> OnRewardedDismissed;
  engine::Event<> OnRewardedLoaded;
  engine::Event<> OnRewardedClicked;
  engine::Event<> OnBannerShown;
  engine::Event<> OnBannerLoaded;
  engine::Event<> OnBannerUpdated;
  engine::Event<> OnBannerClicked;
  // A show request that ends in neither of the shown events: the network could not display the
  // ad. Whoever waits for the close (a frozen match, a pending restart) goes on from here.
  engine::Event<> OnInterstitialFailedToDisplay;
  engine::Event<> OnRewardedFailedToDisplay;

  bool Initialized() const { return _initialized; }
  bool BannerLoaded() const { return _bannerLoaded; }
  bool InterstitialLoaded() const { return _interstitialLoaded; }
  bool RewardedLoaded() const { return _rewardedLoaded; }

  virtual void Init() {}
  virtual bool CanShowInterstitial() { return false; }
  virtual void ShowInterstitial() {}
  virtual bool CanShowRewarded() { return false; }
  virtual void ShowRewarded() {}
  virtual bool CanShowBanner(BannerPlacementType /*placementType*/) { return false; }
  virtual void ShowBanner(BannerPlacementType /*placementType*/) {}
  virtual void HideBanners() {}

 protected:
  // Raising a flag fires its event; false, or true again, does nothing.
  void SetInitialized(bool value) { Raise(_initialized, value, OnInitialized); }
  void SetBannerLoaded(bool value) { Raise(_bannerLoaded, value, OnBannerLoaded); }
  void SetInterstitialLoaded(bool value) { Raise(_interstitialLoaded, value, OnInterstitialLoaded); }
  void SetRewardedLoaded(bool value) { Raise(_rewardedLoaded, value, OnRewardedLoaded); }

 private:
  static void Raise(bool& flag, bool value, engine::Event<>& event) {
    if (!value || flag) return;
    flag = true;
    event.Invoke();
  }

  bool _initialized = false;
  bool _bannerLoaded = false;
  bool _interstitialLoaded = false;
  bool _rewardedLoaded = false;
};

}  // namespace core
