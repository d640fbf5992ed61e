#pragma once
#include <memory>
#include <optional>

#include "core/analytics/AnalyticsParamTable.h"
#include "core/analytics/BaseAnalyticsManager.h"
#include "engine/sdk/MobileAnalyticsSdk.h"

namespace core {

// Backend over the mobile analytics SDK: every event with all its parameters, sent at once (the
// SDK's buffer is flushed after each report, so nothing waits in it when the app is killed).
class AppmetricaAnalyticsManager : public BaseAnalyticsManager {
 public:
  void Awake() override;
  void SendEvent(const AnalyticsEvent& analyticsEvent) override;

  // The parameters as the SDK takes them; an absent table gives an empty dictionary.
  static engine::AnalyticsDictionary ToDictionary(const std::optional<AnalyticsParamTable>& params);

  const engine::MobileAnalyticsSdk& Sdk() const { return *_sdk; }

 private:
  std::unique_ptr<engine::MobileAnalyticsSdk> _sdk;
};

}  // namespace core
