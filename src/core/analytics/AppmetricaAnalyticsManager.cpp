/*
 * Copies an event's parameters into the mobile analytics SDK's dictionary and reports them under
 * the event's name; Awake must come first, since it creates the SDK that SendEvent dereferences.
 */
#include "core/analytics/AppmetricaAnalyticsManager.h"

#include "core/analytics/AnalyticsEvent.h"

namespace core {

void AppmetricaAnalyticsManager::Awake() { _sdk = std::make_unique<engine::MobileAnalyticsSdk>(); }

void AppmetricaAnalyticsManager::SendEvent(const AnalyticsEvent& analyticsEvent) {
  _sdk->ReportEvent(analyticsEvent.Name, ToDictionary(analyticsEvent.Params));
  _sdk->SendEventsBuffer();
}

engine::AnalyticsDictionary AppmetricaAnalyticsManager::ToDictionary(const std::optional<AnalyticsParamTable>& params) {
  if (!params) return {};
  return params->Entries();
}

}  // namespace core
