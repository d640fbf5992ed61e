#include "game/managers/RewardedManager.h"

#include "core/ads/AdsManager.h"
#include "core/managers/GameManager.h"

namespace game {

namespace {
core::AdsManager& Ads() { return *core::GameManager::instance()->GetManager<core::AdsManager>(); }
}  // namespace

// The publisher's rewarded reports (available, not available, show, shown, each with the
// placement) and the waiting window (RewardedWindow) join here once analytics and the window
// manager are in the build.

void RewardedManager::ShowRewarded(const std::string& placement) {
  _lastPlacement = placement;
  if (Ads().CanShowRewarded()) {
    ShowRewardedInternal();
  } else if (!_waiting) {
    _waiting = true;
    _waitCancelled = false;
    StartRoutine(WaitForRewardedReady());
  }
  // A wait already running serves this request too, under the new placement.
}

void RewardedManager::CancelWaiting() {
  if (_waiting) _waitCancelled = true;
}

engine::Routine RewardedManager::WaitForRewardedReady() {
  while (!Ads().CanShowRewarded() && !_waitCancelled) co_await engine::RealSeconds{POLL_INTERVAL};
  // A cancel wins over an ad that became ready in the same moment.
  if (_waitCancelled)
    OnRewardedFailed.Invoke();
  else
    ShowRewardedInternal();
  _waiting = false;
  _waitCancelled = false;
  co_await engine::NextFrame{};
}

void RewardedManager::ShowRewardedInternal() {
  core::AdsManager& ads = Ads();
  // One reward, one listener: whatever an earlier show left behind goes.
  ads.OnRewardedShown.Clear();
  ads.OnRewardedShown.SubscribeOnce(this, [this] { OnRewardedShownInternal(); });
  ads.ShowRewarded();
}

void RewardedManager::OnRewardedShownInternal() { OnRewardedShown.Invoke(); }

}  // namespace game
