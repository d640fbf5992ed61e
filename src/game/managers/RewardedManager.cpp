/*
 * Runs a rewarded ad from request to payout. Offer arms a pair of listeners on this manager's own
 * shown and failed events; ShowRewarded then shows an ad at once or starts a routine that polls
 * until one is ready or the wait is given up. ShowRewardedInternal hooks the ads manager's events,
 * and those handlers pass the outcome on to the manager's own events, which pay or fail the armed
 * offer. A running wait is shared by later requests, and _lastPlacement carries the newest
 * request's label into the reports.
 */
#include "game/managers/RewardedManager.h"

#include "core/ads/AdsManager.h"
#include "core/analytics/VelmoIntegrationManager.h"
#include "core/managers/GameManager.h"
#include "core/managers/LocalizationManager.h"
#include "core/sound/SoundManager.h"
#include "core/ui/UiManager.h"
#include "core/ui/WarningWindow.h"
#include "engine/platform/Log.h"
#include "game/ui/RewardedWindow.h"

namespace game {

namespace {
core::AdsManager& Ads() { return *core::GameManager::instance()->GetManager<core::AdsManager>(); }
core::UiManager* Ui() {
  core::GameManager* registry = core::GameManager::instance();
  return registry->HasManager<core::UiManager>() ? registry->GetManager<core::UiManager>() : nullptr;
}
// The publisher's scheme; a trimmed registry (tests) reports nothing.
core::VelmoIntegrationManager* Velmo() {
  core::GameManager* registry = core::GameManager::instance();
  return registry->HasManager<core::VelmoIntegrationManager>() ? registry->GetManager<core::VelmoIntegrationManager>()
                                                                : nullptr;
}
}  // namespace

void RewardedManager::Offer(const std::string& placement, const engine::Object* owner, std::function<void()> onReward,
                            std::function<void()> onFailed) {
  // The offer left armed ends here, so no later ad pays it.
  if (HasArmedOffer()) OnRewardedFailed.Invoke();
  // Both listeners are dropped before the callback runs, so the callback may make a new offer;
  // dropping them afterwards would remove the new offer's listeners instead.
  _offerShown = OnRewardedShown.Subscribe(owner, [this, onReward] {
    DropOffer();
    if (onReward) onReward();
  });
  _offerFailed = OnRewardedFailed.Subscribe(owner, [this, onFailed] {
    DropOffer();
    if (onFailed) onFailed();
  });
  ShowRewarded(placement);
}

void RewardedManager::DropOffer() {
  OnRewardedShown.Unsubscribe(_offerShown);
  OnRewardedFailed.Unsubscribe(_offerFailed);
  _offerShown = _offerFailed = 0;
}

void RewardedManager::ShowRewarded(const std::string& placement) {
  _lastPlacement = placement;
  if (Ads().CanShowRewarded()) {
    if (auto* velmo = Velmo()) velmo->RewardedAvailable(placement);
    ShowRewardedInternal();
  } else if (!_waiting) {
    if (auto* velmo = Velmo()) velmo->RewardedNotAvailable(placement);
    _waiting = true;
    _waitCancelled = false;
    StartRoutine(WaitForRewardedReady());
  }
  // A wait already running serves this request too, under the new placement.
}

void RewardedManager::CancelWaiting() {
  if (!_waiting) return;
  // This only marks the wait as over. The routine notices at its next poll and reports the failure
  // from there, so OnRewardedFailed does not fire inside this call.
  _waitCancelled = true;
  if (core::UiManager* ui = Ui()) ui->CloseWindow<RewardedWindow>();
}

// Closing the window counts as giving up. Without a UI manager only CancelWaiting ends the wait
// early.
bool RewardedManager::WaitGoesOn() const {
  if (_waitCancelled) return false;
  core::UiManager* ui = Ui();
  return !ui || ui->HasWindow<RewardedWindow>();
}

engine::Routine RewardedManager::WaitForRewardedReady() {
  // The window has to be open before the first check below, because WaitGoesOn reads a missing
  // window as the player giving up.
  if (core::UiManager* ui = Ui(); ui && !ui->HasWindow<RewardedWindow>()) ui->OpenWindow<RewardedWindow>();
  while (!Ads().CanShowRewarded() && WaitGoesOn()) co_await engine::RealSeconds{POLL_INTERVAL};
  // Giving up wins over an ad that became ready in the same moment.
  if (WaitGoesOn())
    ShowRewardedInternal();
  else
    OnRewardedFailed.Invoke();
  _waiting = false;
  _waitCancelled = false;
  co_await engine::NextFrame{};
}

void RewardedManager::ShowRewardedInternal() {
  if (core::UiManager* ui = Ui()) ui->CloseWindow<RewardedWindow>();
  if (auto* velmo = Velmo()) velmo->RewardedShow(_lastPlacement);
  core::AdsManager& ads = Ads();
  // One reward, one listener: whatever an earlier show left behind goes.
  ads.OnRewardedShown.Clear();
  // Both listeners are in place before ShowRewarded is called, so an outcome reported during that
  // call is not missed.
  ads.OnRewardedShown.SubscribeOnce(this, [this] { OnRewardedShownInternal(); });
  ads.OnRewardedFailedToDisplay.Unsubscribe(_displayFailed);
  _displayFailed = ads.OnRewardedFailedToDisplay.SubscribeOnce(this, [this] { OnRewardedFailedToDisplay(); });
  ads.ShowRewarded();
}

void RewardedManager::OnRewardedShownInternal() {
  // The ad has paid, so its failure listener goes too; otherwise a later display failure would
  // still reach this manager.
  Ads().OnRewardedFailedToDisplay.Unsubscribe(_displayFailed);
  _displayFailed = 0;
  if (auto* velmo = Velmo()) velmo->RewardedShown(_lastPlacement);
  OnRewardedShown.Invoke();
}

void RewardedManager::PlayRewardSound() {
  if (core::SoundManager* sounds = core::SoundManager::Find()) sounds->PlaySoundUI(REWARD_SOUND);
}

void RewardedManager::OnRewardedFailedToDisplay() {
  _displayFailed = 0;
  Ads().OnRewardedShown.Clear();  // a reward reported after the failure pays nothing
  engine::Log::Info("RewardedManager: the rewarded ad failed to display (" + _lastPlacement + ")");
  // The failure is announced before the UI checks, so an armed offer ends even where no warning
  // can be shown.
  OnRewardedFailed.Invoke();
  core::GameManager* registry = core::GameManager::instance();
  core::UiManager* ui = Ui();
  if (!ui || !registry->HasManager<core::LocalizationManager>()) return;
  if (engine::GameObject* window = ui->OpenWindow<core::WarningWindow>())
    if (auto* warning = window->GetComponent<core::WarningWindow>())
      warning->SetDescriptionText(registry->GetManager<core::LocalizationManager>()->GetTranslation(FAILED_TO_SHOW_TERM));
}

}  // namespace game
