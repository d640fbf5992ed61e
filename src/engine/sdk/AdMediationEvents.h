#pragma once
#include <string>

namespace engine::sdk {

// Payloads of the ad-mediation callbacks. Every callback is delivered on the main thread from
// AdMediation::Update, never inside the call that caused it.

enum class AdFormat { Interstitial, Rewarded, Banner };

// Whether privacy-consent rules apply to this user, as the network's configuration says.
enum class ConsentDialogState { Unknown, Applies, DoesNotApply };

struct SdkConfiguration {
  ConsentDialogState ConsentState = ConsentDialogState::Unknown;
};

// The ad a callback is about.
struct AdInfo {
  std::string AdUnitIdentifier;
  AdFormat Format = AdFormat::Interstitial;
  std::string NetworkName;
  std::string Placement;
};

// Why a load or a display failed. Codes follow the usual mediation conventions: 204 no fill,
// negative values for errors of the SDK itself.
struct AdError {
  static constexpr int NO_FILL = 204;
  static constexpr int NOT_INITIALIZED = -1;
  static constexpr int NETWORK_ERROR = -1009;
  static constexpr int AD_NOT_READY = -24;
  static constexpr int FULLSCREEN_AD_ALREADY_SHOWING = -23;
  static constexpr int DISPLAY_FAILED = -4205;

  int Code = 0;
  std::string Message;
};

struct AdReward {
  std::string Label;
  int Amount = 0;
};

}  // namespace engine::sdk
