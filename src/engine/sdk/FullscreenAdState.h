#pragma once
#include <string>

#include "engine/sdk/AdMediationEvents.h"

namespace engine::sdk {

// The house interstitial or rewarded ad on screen, as the ad window draws it: a countdown, then
// a close button. A rewarded ad earns its reward when the countdown ends; it may be closed
// earlier, forfeiting the reward.
struct FullscreenAdState {
  AdFormat Format = AdFormat::Interstitial;
  std::string AdUnitIdentifier;
  double Duration = 0;     // real seconds
  double SecondsLeft = 0;  // of the countdown, 0 once it ended
  bool RewardEarned = false;
  bool Closable = false;   // the close button is live
};

}  // namespace engine::sdk
