#pragma once
#include <memory>
#include <optional>

#include "core/analytics/BaseAnalyticsManager.h"
#include "core/data/static/AppsflyerParamsStaticData.h"
#include "engine/object/Event.h"
#include "engine/sdk/AttributionSdk.h"

namespace core {

class IAdsInitializationSource;

// Backend over the install-attribution SDK: starts it with the designer's developer key, after
// the ads manager has initialised when the designer data asks for that (the attribution SDK must
// not run before the consent step of the ad adapters). It reports none of the game's events.
class AppsflyerAnalyticsManager : public BaseAnalyticsManager {
 public:
  void Awake() override;
  void Init() override;

  const engine::AttributionSdk& Sdk() const { return *_sdk; }
  bool WaitingForAds() const { return _adsSubscription.has_value(); }

 private:
  void InternalInit();
  static AppsflyerParamsStaticData ReadParams();
  static IAdsInitializationSource* FindAds();

  std::unique_ptr<engine::AttributionSdk> _sdk;
  AppsflyerParamsStaticData _params;
  IAdsInitializationSource* _ads = nullptr;
  std::optional<engine::EventToken> _adsSubscription;
};

}  // namespace core
