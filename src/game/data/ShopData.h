#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/data/static/ChestStaticData.h"
#include "core/data/static/ResourceStaticData.h"
#include "game/data/SkinType.h"

namespace core {
class UserData;
}

namespace game {

// The shop's designer data: per cosmetic category the items in shop order and the price bundle
// that unlocks a random one of them, the items unlocked by a rewarded advertisement instead, and
// the free-money bundle. The queries here read only this data; the player-facing rules live in
// the skin manager.
class ShopData {
 public:
  std::shared_ptr<core::ChestStaticData> FreeMoneyChest;
  core::ResourceList PlayerSkins;  // the first one is also the bots' fallback skin
  std::shared_ptr<core::ChestStaticData> PlayerSkinUnlockRandomChest;
  core::ResourceList PlayerTextSkins;
  std::shared_ptr<core::ChestStaticData> PlayerTextSkinUnlockRandomChest;
  core::ResourceList BombSkins;  // the first one is also the fallback bomb
  std::shared_ptr<core::ChestStaticData> BombSkinUnlockRandomChest;
  core::ResourceList PlayerPetSkins;
  std::shared_ptr<core::ChestStaticData> PlayerPetSkinUnlockRandomChest;
  core::ResourceList PlayerTrailSkins;
  std::shared_ptr<core::ChestStaticData> PlayerTrailSkinUnlockRandomChest;
  core::ResourceList RewardedSkins;

  // The category's designer list; none for a value outside the enumeration.
  const core::ResourceList* GetSkins(SkinType type) const;
  // With ignoreRewarded: a new list of the category's entries not in RewardedSkins, in order;
  // without: a copy of the designer list. None for a value outside the enumeration.
  std::optional<core::ResourceList> GetSkins(SkinType type, bool ignoreRewarded) const;
  // The first category, in enumeration order, whose list holds the item.
  std::optional<SkinType> GetType(const core::ResourceStaticData* item) const;
  // A uniformly drawn entry of PlayerSkins (shared generator); none when the list is empty.
  std::shared_ptr<core::ResourceStaticData> GetRandomSkin() const;
  std::shared_ptr<core::ChestStaticData> GetPriceChest(SkinType type) const;
  // Amount of the first price item of the category's bundle; -1 without a bundle or price.
  int GetPrice(SkinType type) const;
  bool IsRewarded(const core::ResourceStaticData* item) const;
  // The identifier of the category's first item, in shop order (rewarded ones included), that the
  // player owns; "" (no selection) when the player owns none.
  std::string FindSkinIdent(const core::UserData& player, SkinType type) const;
};

}  // namespace game
