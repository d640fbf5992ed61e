#pragma once
#include <string>

#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/time/Routine.h"

namespace game {

// The one entry point of the rewarded offers (boosters, the multiplied reward, rewarded skins,
// free coins). Shows a rewarded ad when one is ready; otherwise waits, polling every 0.1 s of
// real time, until one is ready or the player gives up the wait.
//
// Offers subscribe to OnRewardedShown (and OnRewardedFailed) before ShowRewarded and drop their
// handlers when either arrives. An ad closed before its reward raises neither.
class RewardedManager : public engine::Component, public core::IBaseManager {
 public:
  static constexpr double POLL_INTERVAL = 0.1;  // real seconds

  engine::Event<> OnRewardedShown;   // the ad earned its reward
  engine::Event<> OnRewardedFailed;  // the player gave up waiting for an ad

  void ShowRewarded(const std::string& placement);
  // What the waiting window's cancel and close buttons call: ends the wait without an ad.
  void CancelWaiting();

  bool IsWaiting() const { return _waiting; }
  const std::string& LastPlacement() const { return _lastPlacement; }

 private:
  engine::Routine WaitForRewardedReady();
  void ShowRewardedInternal();
  void OnRewardedShownInternal();

  std::string _lastPlacement;
  bool _waiting = false;
  bool _waitCancelled = false;
};

}  // namespace game
