#pragma once
#include "core/analytics/AnalyticsEvent.h"

namespace core {

// A progression report (start, fail, complete of a stage); its reserved parameter names are
// AnalyticsEventParamName. No backend treats it apart from a plain event yet.
class AnalyticsProgressionEvent : public AnalyticsEvent {
 public:
  using AnalyticsEvent::AnalyticsEvent;
};

}  // namespace core
