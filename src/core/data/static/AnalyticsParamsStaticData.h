#pragma once
#include "core/data/static/AppsflyerParamsStaticData.h"

namespace core {

// Analytics settings.
class AnalyticsParamsStaticData {
 public:
  AppsflyerParamsStaticData Appsflyer;
};

}  // namespace core
