#pragma once
#include <string>

namespace core {

// Install-attribution SDK settings. The build targets Android, so WaitForAdsInitialization
// answers the Android flag.
class AppsflyerParamsStaticData {
 public:
  std::string DevKey;
  bool IosWaitForAdsInitialization = false;
  bool AndroidWaitForAdsInitialization = false;

  bool WaitForAdsInitialization() const { return AndroidWaitForAdsInitialization; }
};

}  // namespace core
