#pragma once
#include <memory>
#include <string>

#include "core/data/static/ResourceStaticData.h"
#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "game/data/SkinType.h"

namespace core {
class ChestsManager;
}

namespace game {

class GameUserData;
class RewardedManager;
class ShopData;

// The rules of the five cosmetic categories. Priced items are unlocked at random: the player
// pays the category's price bundle and gets one of its locked priced items. Rewarded items are
// unlocked one by one for a rewarded advertisement. An unlocked item becomes the active one of
// its category. Owning an item means holding at least 1 of it.
class SkinManager : public engine::Component, public core::IBaseManager {
 public:
  static constexpr const char* REWARDED_PLACEMENT = "rewarded_skin";
  static constexpr const char* REWARDED_UNLOCK_TYPE = "rewarded";

  // After every unlock: the category's name, the item's Ident, and how it was paid (the price
  // currency's Ident, or "rewarded") — the publisher's SkinUnlock report.
  engine::Event<const std::string&, const std::string&, const std::string&> SkinUnlocked;

  // The category's list (empty for a value outside the enumeration); with `ignoreRewarded` only
  // its priced items.
  core::ResourceList GetAllSkins(SkinType type, bool ignoreRewarded) const;
  // Some priced item of the category is not owned (rewarded ones do not count).
  bool HasLockedSkins(SkinType type) const;
  bool HasLockedAnything() const;
  // Owned items of the category's full list.
  int GetUserSkinsCount(SkinType type) const;
  // The player can pay the category's price now (cooldown included).
  bool CanUnlockRandomSkin(SkinType type) const;
  bool CanUnlockAnything() const;

  // Pays the category's price and unlocks one of its locked priced items, drawn uniformly, and
  // activates it. None, without charging, when it cannot be paid or nothing is locked.
  std::shared_ptr<core::ResourceStaticData> UnlockRandomSkin(SkinType type);

  // Starts the rewarded advertisement for one rewarded item.
  void UnlockRewardedSkin(std::shared_ptr<core::ResourceStaticData> item);
  // The rewarded offer's outcomes: completion gives and activates the pending item (when it is
  // in a category); failure gives nothing.
  void OnRewardedSkinUnlockCompleted();
  const std::shared_ptr<core::ResourceStaticData>& CurrentRewardedSkin() const { return _currentRewardedSkin; }

  // Makes the item the active one of `type`. Ownership is not checked.
  void ActivateSkinByType(const core::ResourceStaticData& item, SkinType type);
  // The same for the first category whose list holds the item; nothing when none does.
  void ActivateSkin(const core::ResourceStaticData& item);
  // Active in any of the five categories.
  bool IsActiveSkin(const core::ResourceStaticData& item) const;

 private:
  GameUserData& Player() const;
  const ShopData& Shop() const;
  core::ChestsManager& Chests() const;
  RewardedManager& Rewarded() const;
  void Give(const std::shared_ptr<core::ResourceStaticData>& item, SkinType type, const std::string& unlockType);

  // The item whose rewarded advertisement is pending; overwritten by each request, never cleared.
  std::shared_ptr<core::ResourceStaticData> _currentRewardedSkin;
};

}  // namespace game
