// The ads and analytics settings files from arbitrary text: never crash, and whatever loads is
// inside the ranges the house-ad network and the analytics stand-ins rely on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/Log.h"
#include "engine/sdk/AdNetworkSettings.h"
#include "engine/sdk/AnalyticsSdkSettings.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

bool InRange(double value, double min, double max) { return std::isfinite(value) && value >= min && value <= max; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const auto ads = engine::sdk::AdNetworkSettings::LoadText(text, "fuzz");
  Check(InRange(ads.FillRate, 0, 1) && InRange(ads.DisplayFailureRate, 0, 1));
  Check(InRange(ads.InitDelay, 0, 24 * 3600) && InRange(ads.LoadDelay, 0, 24 * 3600));
  Check(InRange(ads.BannerRefreshInterval, 1, 24 * 3600));
  Check(InRange(ads.InterstitialDuration, 0, 24 * 3600) && InRange(ads.RewardedDuration, 0, 24 * 3600));
  Check(ads.LoadFailures >= 0 && ads.DisplayFailures >= 0);
  // What loads prints and loads again to the same settings.
  const auto again = engine::sdk::AdNetworkSettings::LoadText(ads.ToJson().dump(), "fuzz again");
  Check(again.ToJson() == ads.ToJson());

  const auto analytics = engine::AnalyticsSdkSettings::FromText(text, "fuzz");
  Check(InRange(analytics.AppEventsInitDelay, 0, engine::AnalyticsSdkSettings::MAX_INIT_DELAY));
  return 0;
}
