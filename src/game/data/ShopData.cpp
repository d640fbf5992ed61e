/*
 * Maps each cosmetic category to its item list and unlock bundle and answers shop queries from
 * them. Items are compared by address, so an equal copy of a resource does not count as being in a
 * list. The category queries for items build on the one-argument GetSkins, whose null for an
 * unknown category they turn into their own empty answer.
 */
#include "game/data/ShopData.h"

#include <algorithm>

#include "core/data/dynamic/UserData.h"
#include "engine/math/Random.h"

namespace game {

namespace {

bool Holds(const core::ResourceList& list, const core::ResourceStaticData* item) {
  return std::any_of(list.begin(), list.end(), [item](const auto& entry) { return entry.get() == item; });
}

}  // namespace

const core::ResourceList* ShopData::GetSkins(SkinType type) const {
  switch (type) {
    case SkinType::Skin: return &PlayerSkins;
    case SkinType::TextSkin: return &PlayerTextSkins;
    case SkinType::Bomb: return &BombSkins;
    case SkinType::PetSkin: return &PlayerPetSkins;
    case SkinType::TrailSkin: return &PlayerTrailSkins;
  }
  // Reached only by a value outside the enumeration; with no default label, a compiler can warn
  // when a new category lacks a case.
  return nullptr;
}

std::optional<core::ResourceList> ShopData::GetSkins(SkinType type, bool ignoreRewarded) const {
  const core::ResourceList* list = GetSkins(type);
  if (!list) return std::nullopt;
  if (!ignoreRewarded) return *list;
  core::ResourceList priced;
  for (const auto& item : *list)
    if (!IsRewarded(item.get())) priced.push_back(item);
  return priced;
}

std::optional<SkinType> ShopData::GetType(const core::ResourceStaticData* item) const {
  if (!item) return std::nullopt;
  // The result of GetSkins is dereferenced untested, so every value from 0 to SKIN_TYPE_COUNT - 1
  // needs a case there.
  for (int t = 0; t < SKIN_TYPE_COUNT; ++t)
    if (Holds(*GetSkins(static_cast<SkinType>(t)), item)) return static_cast<SkinType>(t);
  return std::nullopt;
}

std::shared_ptr<core::ResourceStaticData> ShopData::GetRandomSkin() const {
  // An empty list is caught first, as it has no index to draw.
  if (PlayerSkins.empty()) return nullptr;
  return PlayerSkins[engine::Random::Range(0, static_cast<int>(PlayerSkins.size()))];
}

std::shared_ptr<core::ChestStaticData> ShopData::GetPriceChest(SkinType type) const {
  switch (type) {
    case SkinType::Skin: return PlayerSkinUnlockRandomChest;
    case SkinType::TextSkin: return PlayerTextSkinUnlockRandomChest;
    case SkinType::Bomb: return BombSkinUnlockRandomChest;
    case SkinType::PetSkin: return PlayerPetSkinUnlockRandomChest;
    case SkinType::TrailSkin: return PlayerTrailSkinUnlockRandomChest;
  }
  return nullptr;
}

int ShopData::GetPrice(SkinType type) const {
  // The answer -1 sets a missing price apart from a price of 0.
  std::shared_ptr<core::ChestStaticData> chest = GetPriceChest(type);
  // A bundle without a price item would otherwise be read past its end.
  if (!chest || chest->Price.empty()) return -1;
  return chest->Price.front().Amount;
}

bool ShopData::IsRewarded(const core::ResourceStaticData* item) const { return item && Holds(RewardedSkins, item); }

std::string ShopData::FindSkinIdent(const core::UserData& player, SkinType type) const {
  const core::ResourceList* list = GetSkins(type);
  if (!list) return {};
  // Null entries are skipped before the ownership test dereferences them.
  for (const auto& item : *list)
    if (item && player.HasItem(*item, 1)) return item->Ident;
  return {};
}

}  // namespace game
