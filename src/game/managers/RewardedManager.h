#pragma once
#include <string>

#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/time/Routine.h"

namespace game {

// The one entry point of the rewarded offers (boosters, the multiplied reward, rewarded skins,
// free coins). Shows a rewarded ad when one is ready; otherwise opens the waiting window and
// polls every 0.1 s of real time until one is ready or the player closes the window.
//
// Offers subscribe to OnRewardedShown (and OnRewardedFailed) before ShowRewarded and drop their
// handlers when either arrives. An ad closed before its reward raises neither.
class RewardedManager : public engine::Component, public core::IBaseManager {
 public:
  static constexpr double POLL_INTERVAL = 0.1;  // real seconds

  engine::Event<> OnRewardedShown;   // the ad earned its reward
  engine::Event<> OnRewardedFailed;  // the player gave up waiting for an ad

  void ShowRewarded(const std::string& placement);
  // Gives the wait up as the waiting window's buttons do (and closes it).
  void CancelWaiting();

  bool IsWaiting() const { return _waiting; }
  const std::string& LastPlacement() const { return _lastPlacement; }

 private:
  engine::Routine WaitForRewardedReady();
  // Not given up: the waiting window is open (without a window manager, until CancelWaiting).
  bool WaitGoesOn() const;
  void ShowRewardedInternal();
  void OnRewardedShownInternal();

  std::string _lastPlacement;
  bool _waiting = false;
  bool _waitCancelled = false;
};

}  // namespace game
