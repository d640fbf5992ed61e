/*
 * Shows a rewarded ad for the shop and, once its reward arrives, gives the player the chest in
 * ShopData.FreeMoneyChest. GetFreeMoney subscribes before it asks for the ad; OnRewardedShown
 * drops that subscription and then pays out.
 */
#include "game/managers/FreeMoneyManager.h"

#include "core/managers/ChestsManager.h"
#include "core/managers/GameManager.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"
#include "game/managers/RewardedManager.h"

namespace game {

namespace {
const core::ChestStaticData* FreeMoneyChest() {
  return core::GameManager::instance()->GetManager<GameStaticDataContainer>()->ShopData.FreeMoneyChest.get();
}
}  // namespace

int FreeMoneyManager::GetFreeMoneyAmount() const {
  const core::ChestStaticData* chest = FreeMoneyChest();
  return chest && !chest->Items.empty() ? chest->Items.front().MinAmount : 0;
}

void FreeMoneyManager::GetFreeMoney() {
  auto* rewarded = core::GameManager::instance()->GetManager<RewardedManager>();
  // Clearing first means a repeated call leaves one handler, so one ad pays one chest.
  rewarded->OnRewardedShown.Clear();
  _rewardedToken = rewarded->OnRewardedShown.Subscribe(this, [this] { OnRewardedShown(); });
  rewarded->ShowRewarded(PLACEMENT);
}

void FreeMoneyManager::OnRewardedShown() {
  core::GameManager* registry = core::GameManager::instance();
  registry->GetManager<RewardedManager>()->OnRewardedShown.Unsubscribe(_rewardedToken);
  _rewardedToken = 0;
  // The subscription is already dropped here, so without a chest the event ends with nothing
  // given.
  if (!FreeMoneyChest()) return;
  registry->GetManager<core::ChestsManager>()->AddChestToUser(FreeMoneyChest(),
                                                               registry->GetManager<GameDynamicDataContainer>()->God());
}

}  // namespace game
