/*
 * Starts the attribution SDK, either straight from Init or later, when the ads manager announces
 * that it has initialised. Awake creates the SDK and reads the settings, so it must run before
 * Init. Init doubles as the handler of that announcement: it checks the state again on each call
 * and goes on to InternalInit only when nothing is left to wait for.
 */
#include "core/analytics/AppsflyerAnalyticsManager.h"

#include "core/analytics/IAdsInitializationSource.h"
#include "core/data/static/StaticDataContainer.h"
#include "core/managers/GameManager.h"
#include "engine/platform/Log.h"

namespace core {

void AppsflyerAnalyticsManager::Awake() {
  _sdk = std::make_unique<engine::AttributionSdk>();
  _params = ReadParams();
}

void AppsflyerAnalyticsManager::Init() {
  if (_params.WaitForAdsInitialization()) {
    if (!_ads) _ads = FindAds();
    if (_ads && !_ads->Initialized()) {
      // Subscribes once, so a repeated Init during the wait adds no second handler.
      if (!_adsSubscription) _adsSubscription = _ads->InitializedEvent().Subscribe(this, [this] { Init(); });
      return;
    }
    if (!_ads) engine::Log::Warning("AppsflyerAnalyticsManager: no ads manager to wait for, starting now");
  }
  // Dropping the subscription keeps a later notice from starting the SDK again and turns
  // WaitingForAds false.
  if (_adsSubscription) {
    if (_ads) _ads->InitializedEvent().Unsubscribe(*_adsSubscription);
    _adsSubscription.reset();
  }
  InternalInit();
}

void AppsflyerAnalyticsManager::InternalInit() {
  _sdk->InitSdk(_params.DevKey);
  _sdk->StartSdk();
}

AppsflyerParamsStaticData AppsflyerAnalyticsManager::ReadParams() {
  GameManager* registry = GameManager::instance();
  if (registry && registry->HasManager<StaticDataContainer>())
    return registry->GetManager<StaticDataContainer>()->AnalyticsParams.Appsflyer;
  engine::Log::Warning("AppsflyerAnalyticsManager: no static data, attribution settings left at their defaults");
  return {};
}

IAdsInitializationSource* AppsflyerAnalyticsManager::FindAds() {
  GameManager* registry = GameManager::instance();
  if (!registry || !registry->HasManager<IAdsInitializationSource>()) return nullptr;
  return registry->GetManager<IAdsInitializationSource>();
}

}  // namespace core
