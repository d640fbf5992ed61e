/*
 * Trades the shop's coin bundle for a rewarded ad: GetFreeMoney hands the RewardedManager a
 * callback, and the bundle is opened into the player's record only when that callback runs.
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
  core::GameManager::instance()->GetManager<RewardedManager>()->Offer(PLACEMENT, this, [this] { OnRewardedShown(); });
}

void FreeMoneyManager::OnRewardedShown() {
  core::GameManager* registry = core::GameManager::instance();
  // The bundle is looked up again at payout rather than kept from the offer; without one, nothing
  // is added and no sound plays.
  if (!FreeMoneyChest()) return;
  if (registry->GetManager<core::ChestsManager>()->AddChestToUser(FreeMoneyChest(),
                                                                   registry->GetManager<GameDynamicDataContainer>()->God()))
    RewardedManager::PlayRewardSound();
}

}  // namespace game
