/*
 * Turns a request for a rewarded ad into a reward event: ShowRewarded shows a ready ad at once or
 * starts a routine that polls for one. Both paths meet in ShowRewardedInternal, which listens for
 * the ad's reward and passes it on through OnRewardedShown. _lastPlacement carries the latest
 * placement to the analytics calls, and _waiting keeps a second routine from starting.
 */
#include "game/managers/RewardedManager.h"

#include "core/ads/AdsManager.h"
#include "core/analytics/VelmoIntegrationManager.h"
#include "core/managers/GameManager.h"
#include "core/ui/UiManager.h"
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
  // The flag ends the wait even without a UiManager, where there is no window to close; the
  // routine sees it after its current pause.
  _waitCancelled = true;
  if (core::UiManager* ui = Ui()) ui->CloseWindow<RewardedWindow>();
}

bool RewardedManager::WaitGoesOn() const {
  if (_waitCancelled) return false;
  core::UiManager* ui = Ui();
  return !ui || ui->HasWindow<RewardedWindow>();
}

engine::Routine RewardedManager::WaitForRewardedReady() {
  // The window must be open before the first WaitGoesOn, which would read a missing window as
  // giving up.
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
  // Subscribed before ads.ShowRewarded, so a reward raised during that call is still heard.
  ads.OnRewardedShown.SubscribeOnce(this, [this] { OnRewardedShownInternal(); });
  ads.ShowRewarded();
}

void RewardedManager::OnRewardedShownInternal() {
  // Reported before the Invoke, because a handler may ask for another ad and so change
  // _lastPlacement.
  if (auto* velmo = Velmo()) velmo->RewardedShown(_lastPlacement);
  OnRewardedShown.Invoke();
}

}  // namespace game
