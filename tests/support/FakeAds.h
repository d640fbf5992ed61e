#pragma once
// Ad adapters whose readiness a test sets and whose calls it counts, and an ads manager over them.
#include <vector>

#include "core/ads/AdsManager.h"
#include "core/ads/BaseAdsManager.h"

namespace testsupport {

// An adapter whose readiness the test sets and whose calls it counts.
struct FakeAdapter : core::BaseAdsManager {
  bool interstitialReady = false, rewardedReady = false, bannerAvailable = false;
  int inits = 0, interstitialShows = 0, rewardedShows = 0, bannerHides = 0;
  std::vector<core::BannerPlacementType> bannerShows;

  void Init() override { ++inits; }
  bool CanShowInterstitial() override { return interstitialReady; }
  void ShowInterstitial() override { ++interstitialShows; }
  bool CanShowRewarded() override { return rewardedReady; }
  void ShowRewarded() override { ++rewardedShows; }
  bool CanShowBanner(core::BannerPlacementType) override { return bannerAvailable; }
  void ShowBanner(core::BannerPlacementType placement) override { bannerShows.push_back(placement); }
  void HideBanners() override { ++bannerHides; }

  using BaseAdsManager::SetBannerLoaded;
  using BaseAdsManager::SetInitialized;
  using BaseAdsManager::SetInterstitialLoaded;
  using BaseAdsManager::SetRewardedLoaded;
};

// The ads manager over ADAPTERS fake adapters instead of the mediation adapter.
struct FakeAdsManager : core::AdsManager {
  static inline int ADAPTERS = 2;
  void CreateManagers() override {
    for (int i = 0; i < ADAPTERS; ++i) AddManager<FakeAdapter>();
  }
  FakeAdapter& At(size_t i) const { return *static_cast<FakeAdapter*>(Managers().at(i)); }
};

}  // namespace testsupport
