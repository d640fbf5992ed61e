/*
 * Tells which cosmetic items the player owns or could unlock, and unlocks and activates them. The
 * paid random draw and the rewarded offer both end in Give, which adds the item, makes it active
 * and then reports it. The player's record, the shop data and the other managers are fetched from
 * the game registry on every call; the only item remembered between calls is the one awaiting its
 * rewarded offer. The registry and those managers must therefore exist before the methods here are
 * used.
 */
#include "game/managers/SkinManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/analytics/VelmoIntegrationManager.h"
#include "core/managers/ChestsManager.h"
#include "core/managers/GameManager.h"
#include "game/managers/RewardedManager.h"
#include "engine/math/Random.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"

namespace game {

namespace {

// The "anything" queries walk this list, so a new category has to be added here as well as to the
// switch in ActivateSkinByType.
constexpr SkinType ALL_TYPES[] = {SkinType::Skin, SkinType::TextSkin, SkinType::Bomb, SkinType::PetSkin,
                                  SkinType::TrailSkin};

}  // namespace

GameUserData& SkinManager::Player() const {
  return core::GameManager::instance()->GetManager<GameDynamicDataContainer>()->God();
}

const ShopData& SkinManager::Shop() const {
  return core::GameManager::instance()->GetManager<GameStaticDataContainer>()->ShopData;
}

core::ChestsManager& SkinManager::Chests() const {
  return *core::GameManager::instance()->GetManager<core::ChestsManager>();
}

core::ResourceList SkinManager::GetAllSkins(SkinType type, bool ignoreRewarded) const {
  return Shop().GetSkins(type, ignoreRewarded).value_or(core::ResourceList{});
}

bool SkinManager::HasLockedSkins(SkinType type) const {
  const GameUserData& player = Player();
  const core::ResourceList priced = GetAllSkins(type, true);
  // Null entries in the shop's list are skipped, so they never count as locked.
  return std::any_of(priced.begin(), priced.end(), [&](const auto& item) { return item && !player.HasItem(*item, 1); });
}

bool SkinManager::HasLockedAnything() const {
  return std::any_of(std::begin(ALL_TYPES), std::end(ALL_TYPES), [this](SkinType t) { return HasLockedSkins(t); });
}

int SkinManager::GetUserSkinsCount(SkinType type) const {
  const GameUserData& player = Player();
  // Rewarded items are included here, unlike in HasLockedSkins, so the count can exceed the number
  // of priced items.
  const core::ResourceList all = GetAllSkins(type, false);
  return static_cast<int>(
      std::count_if(all.begin(), all.end(), [&](const auto& item) { return item && player.HasItem(*item, 1); }));
}

bool SkinManager::CanUnlockRandomSkin(SkinType type) const {
  // Answers only whether the price can be paid. It can be true with nothing left to unlock, which
  // UnlockRandomSkin checks separately.
  return Chests().CanOpenChest(Shop().GetPriceChest(type).get(), Player());
}

bool SkinManager::CanUnlockAnything() const {
  return std::any_of(std::begin(ALL_TYPES), std::end(ALL_TYPES), [this](SkinType t) { return CanUnlockRandomSkin(t); });
}

std::shared_ptr<core::ResourceStaticData> SkinManager::UnlockRandomSkin(SkinType type) {
  GameUserData& player = Player();
  std::shared_ptr<core::ChestStaticData> chest = Shop().GetPriceChest(type);
  if (!Chests().CanOpenChest(chest.get(), player)) return nullptr;
  // Asked before paying: a player who owns every priced item must not be charged for nothing.
  if (!HasLockedSkins(type)) return nullptr;
  // This is the payment; every return before it leaves the player uncharged.
  if (!Chests().AddChestToUser(chest.get(), player)) return nullptr;

  // Collected after the payment because the bundle may itself add items: with A, B and C locked
  // and a bundle that contains B, the draw is between A and C.
  core::ResourceList candidates;
  for (const auto& item : GetAllSkins(type, true))
    if (item && !player.HasItem(*item, 1)) candidates.push_back(item);
  if (candidates.empty()) return nullptr;  // only when the price bundle itself gave the last ones

  std::shared_ptr<core::ResourceStaticData> item =
      candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
  // Only the first entry of the price is reported as the way it was paid; a chest without a price
  // reports an empty string.
  Give(item, type, chest->Price.empty() ? std::string() : chest->Price.front().Ident);
  return item;
}

void SkinManager::UnlockRewardedSkin(std::shared_ptr<core::ResourceStaticData> item) {
  // Stored before the offer is made, because the completion callback reads the item from this
  // member rather than from a capture.
  _currentRewardedSkin = std::move(item);
  Rewarded().Offer(REWARDED_PLACEMENT, this, [this] { OnRewardedSkinUnlockCompleted(); });
}

RewardedManager& SkinManager::Rewarded() const {
  return *core::GameManager::instance()->GetManager<RewardedManager>();
}

void SkinManager::OnRewardedSkinUnlockCompleted() {
  if (!_currentRewardedSkin) return;
  // The request carries no category, so it is looked up in the shop. An item in no category is not
  // given.
  std::optional<SkinType> type = Shop().GetType(_currentRewardedSkin.get());
  if (!type) return;
  Give(_currentRewardedSkin, *type, REWARDED_UNLOCK_TYPE);
}

void SkinManager::Give(const std::shared_ptr<core::ResourceStaticData>& item, SkinType type,
                       const std::string& unlockType) {
  // Ownership and activation come before the event, so its subscribers already see the item owned
  // and active.
  Player().AddItemAmount(*item, 1);
  ActivateSkinByType(*item, type);
  RewardedManager::PlayRewardSound();  // bought, unlocked or rewarded: heard alike
  SkinUnlocked.Invoke(ToString(type), item->Ident, unlockType);
  // Registered before us in the game list; a trimmed registry (tests) reports nothing.
  core::GameManager* registry = core::GameManager::instance();
  if (registry && registry->HasManager<core::VelmoIntegrationManager>())
    registry->GetManager<core::VelmoIntegrationManager>()->SkinUnlock(ToString(type), item->Ident, unlockType);
}

void SkinManager::ActivateSkinByType(const core::ResourceStaticData& item, SkinType type) {
  GameUserData& player = Player();
  // Each category has its own slot in the player's record, so activating a bomb leaves the chosen
  // skin or trail as it was.
  switch (type) {
    case SkinType::Skin: player.SetSkinResourceIdent(item.Ident); break;
    case SkinType::TextSkin: player.SetTextSkinResourceIdent(item.Ident); break;
    case SkinType::Bomb: player.SetBombSkinResourceIdent(item.Ident); break;
    case SkinType::PetSkin: player.SetPetSkinResourceIdent(item.Ident); break;
    case SkinType::TrailSkin: player.SetTrailSkinResourceIdent(item.Ident); break;
  }
}

void SkinManager::ActivateSkin(const core::ResourceStaticData& item) {
  if (std::optional<SkinType> type = Shop().GetType(&item)) ActivateSkinByType(item, *type);
}

bool SkinManager::IsActiveSkin(const core::ResourceStaticData& item) const {
  const GameUserData& player = Player();
  // Matching is by Ident, not by object. An empty Ident is refused, as it would otherwise equal
  // any slot that holds no choice.
  for (const std::string* active :
       {&player.SkinResourceIdent(), &player.TextSkinResourceIdent(), &player.BombSkinResourceIdent(),
        &player.PetSkinResourceIdent(), &player.TrailSkinResourceIdent()})
    if (!item.Ident.empty() && *active == item.Ident) return true;
  return false;
}

}  // namespace game
