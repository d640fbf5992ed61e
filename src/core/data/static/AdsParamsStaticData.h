#pragma once
#include <cstdint>
#include <memory>

#include "core/data/static/MaxApplovinParamsStaticData.h"
#include "core/data/static/ResourceStaticData.h"

namespace core {

// Advertising pacing and network settings.
class AdsParamsStaticData {
 public:
  bool IsTest = false;
  std::uint32_t InterstitialInterval = 0;           // seconds between an interstitial and the next
  std::uint32_t InterstitialStartSessionDelay = 0;  // seconds without interstitials after start
  bool ResetInterstitialShowTimeOnRewarded = false;
  std::shared_ptr<ResourceStaticData> AdsDisablerResource;  // owning it switches interstitials off
  MaxApplovinParamsStaticData MaxApplovin;
};

}  // namespace core
