#pragma once
#include <functional>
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
// An offer goes through Offer: it ends exactly once, on its reward or on a failure (nothing to load
// and the wait given up, the ad failing to display, or a later offer taking over). An ad closed
// before its reward keeps the offer armed for a late reward until the next offer.
class RewardedManager : public engine::Component, public core::IBaseManager {
 public:
  static constexpr double POLL_INTERVAL = 0.1;  // real seconds

  engine::Event<> OnRewardedShown;   // the ad earned its reward
  engine::Event<> OnRewardedFailed;  // given up waiting, the ad failed to display, or taken over
  static constexpr const char* FAILED_TO_SHOW_TERM = "Rewarded.FailedToShow";
  static constexpr const char* REWARD_SOUND = "Booster";
  // The chime of something gained: coins, a skin, the multiplied reward.
  static void PlayRewardSound();

  // Starts an offer for `owner`: ends the one still armed (its onFailed), then asks for an ad.
  // Exactly one of onReward and onFailed runs, and neither once `owner` is destroyed.
  void Offer(const std::string& placement, const engine::Object* owner, std::function<void()> onReward,
             std::function<void()> onFailed = {});
  bool HasArmedOffer() const { return _offerShown != 0; }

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
  void OnRewardedFailedToDisplay();
  void DropOffer();

  std::string _lastPlacement;
  bool _waiting = false;
  bool _waitCancelled = false;
  engine::EventToken _offerShown = 0;
  engine::EventToken _offerFailed = 0;
  engine::EventToken _displayFailed = 0;
};

}  // namespace game
