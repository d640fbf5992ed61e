#pragma once

namespace core {

// Reserved parameter names of progression events.
enum class AnalyticsEventParamName {
  ProgressionType = 0,
  Level = 1,
  Score = 2,
};

}  // namespace core
