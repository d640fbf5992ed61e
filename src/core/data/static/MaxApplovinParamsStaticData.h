#pragma once
#include <string>

#include "engine/math/Math.h"

namespace core {

// Ad-mediation SDK settings. An empty ad-unit identifier disables that format. The build targets
// Android, so the accessors answer the Android identifiers.
class MaxApplovinParamsStaticData {
 public:
  std::string SdkKey;
  std::string AndroidInterstitialAdUnitId;
  std::string AndroidRewardedAdUnitId;
  std::string AndroidBannerAdUnitId;
  std::string IosInterstitialAdUnitId;
  std::string IosRewardedAdUnitId;
  std::string IosBannerAdUnitId;
  engine::Color BannerBackgroundColor{1, 1, 1, 1};

  const std::string& InterstitialAdUnitId() const { return AndroidInterstitialAdUnitId; }
  const std::string& RewardedAdUnitId() const { return AndroidRewardedAdUnitId; }
  const std::string& BannerAdUnitId() const { return AndroidBannerAdUnitId; }
};

}  // namespace core
