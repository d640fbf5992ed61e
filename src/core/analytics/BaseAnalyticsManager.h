#pragma once
#include "core/analytics/IBaseAnalyticsManager.h"
#include "engine/object/Component.h"

namespace core {

// A backend component that ignores everything; each service's backend overrides what it
// reports.
class BaseAnalyticsManager : public engine::Component, public IBaseAnalyticsManager {
 public:
  void Init() override {}
  void SendEvent(const AnalyticsEvent& /*analyticsEvent*/) override {}
  void SendProgressionEvent(const AnalyticsProgressionEvent& /*analyticsEvent*/) override {}
  void SendRegistrationCompleted() override {}
  void SendTutorialCompleted() override {}
  void PauseChanged(bool /*pauseStatus*/) override {}
};

}  // namespace core
