#pragma once
#include <cstdint>
#include <vector>

#include "core/ads/BannerPlacementType.h"
#include "core/ads/BaseAdsManager.h"
#include "core/analytics/IAdsInitializationSource.h"
#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace core {

class AdsParamsStaticData;

// The game's one way to advertising: owns the ad-network adapters, relays their events and
// applies the pacing of interstitials (a quiet period at the start of each session, a minimum
// interval between two) and the interstitial-disabled flag, which also keeps banners away.
// Rewarded ads are never paced. Times are wall-clock whole seconds (TimeUtils::EpochNow).
//
// Registered right after the static data, whose AdsParams it reads; creates and initialises its
// adapters while it is created.
class AdsManager : public engine::Component, public IBaseManager, public IAdsInitializationSource {
 public:
  engine::Event<> OnInitialized;        // every adapter is initialised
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
  engine::Event<> OnInterstitialDisabledChanged;
  // A show that will never close: the network failed to display the ad (see BaseAdsManager).
  engine::Event<> OnInterstitialFailedToDisplay;
  engine::Event<> OnRewardedFailedToDisplay;

  // True when every adapter's flag is (also with no adapters).
  bool Initialized() const override;
  engine::Event<>& InitializedEvent() override { return OnInitialized; }
  bool BannerLoaded() const;
  bool InterstitialLoaded() const;
  bool RewardedLoaded() const;

  bool InterstitialDisabled() const { return _interstitialDisabled; }
  // A change is stored, hides the banners when the flag rises, then fires
  // OnInterstitialDisabledChanged; the present value does nothing.
  void SetInterstitialDisabled(bool value);

  // Pacing only: not disabled, the session's quiet period over, the interval since the last
  // interstitial passed.
  bool CanRequestInterstitial() const;
  bool CanShowInterstitial() const;
  bool ShowInterstitial();
  bool CanShowRewarded() const;
  bool ShowRewarded();
  bool CanShowBanner(BannerPlacementType placementType) const;
  bool ShowBanner(BannerPlacementType placementType);
  void HideBanners();

  // Adds an adapter component to this object and appends it to the adapters.
  template <class T>
  T* AddManager() {
    static_assert(std::is_base_of_v<BaseAdsManager, T>);
    T* adapter = gameObject()->AddComponent<T>();
    _managers.emplace_back(adapter);
    return adapter;
  }
  std::vector<BaseAdsManager*> Managers() const;

  std::uint32_t SessionStartTime() const { return _sessionStartTime; }
  std::uint32_t LastInterstitialShowTime() const { return _lastInterstitialShowTime; }
  // Puts pacing back as it was at another moment (a replay picks up its match's pacing).
  void RestorePacing(std::uint32_t sessionStart, std::uint32_t lastInterstitialShow) {
    _sessionStartTime = sessionStart;
    _lastInterstitialShowTime = lastInterstitialShow;
  }

  void Awake() override;

 protected:
  // The game's adapters; this game has the one mediation adapter.
  virtual void CreateManagers();

 private:
  void Relay(BaseAdsManager& adapter);
  void OnAdapterInitialized();
  void OnAdapterInterstitialShown();
  void OnAdapterRewardedShown();
  template <class Pred>
  bool All(Pred pred) const;
  template <class Pred>
  BaseAdsManager* First(Pred pred) const;

  bool _interstitialDisabled = false;
  std::uint32_t _lastInterstitialShowTime = 0;
  std::uint32_t _sessionStartTime = 0;
  std::vector<engine::Ref<BaseAdsManager>> _managers;
  const AdsParamsStaticData* _params = nullptr;
};

}  // namespace core
