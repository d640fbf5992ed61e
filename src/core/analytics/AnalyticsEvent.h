#pragma once
#include <optional>
#include <string>
#include <utility>

#include "core/analytics/AnalyticsParamTable.h"

namespace core {

// One analytics report: a name and, unless absent, a table of parameters.
class AnalyticsEvent {
 public:
  AnalyticsEvent() = default;
  explicit AnalyticsEvent(std::string name, std::optional<AnalyticsParamTable> params = std::nullopt)
      : Name(std::move(name)), Params(std::move(params)) {}
  virtual ~AnalyticsEvent() = default;
  AnalyticsEvent(const AnalyticsEvent&) = default;
  AnalyticsEvent& operator=(const AnalyticsEvent&) = default;

  std::string Name;
  std::optional<AnalyticsParamTable> Params;
};

}  // namespace core
