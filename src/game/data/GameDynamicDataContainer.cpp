/*
 * Sets up a player's record: a new one gets a name, a registration time and its first owned
 * cosmetics, and Init fills in a missing pet or trail. The cosmetic steps need the shop and are
 * skipped without it.
 */
#include "game/data/GameDynamicDataContainer.h"

#include "core/managers/GameManager.h"
#include "core/managers/LocalizationManager.h"
#include "core/utils/TimeUtils.h"
#include "game/data/GameStaticDataContainer.h"

namespace game {

// God() casts the record to GameUserData unchecked, so the object made here must be of that type.
std::unique_ptr<core::UserData> GameDynamicDataContainer::CreateUserData() const {
  return std::make_unique<GameUserData>();
}

void GameDynamicDataContainer::FirstInit() {
  // Runs first because the shop lookups below find only items the player already owns.
  DynamicDataContainer::FirstInit();
  GameUserData& god = God();
  god.SetName(core::GameManager::instance()->GetManager<core::LocalizationManager>()->GetTranslation(
      DEFAULT_PLAYER_NAME_KEY));
  god.SetRegistrationTime(core::TimeUtils::EpochNow());
  const ShopData* shop = Shop();
  if (!shop) return;
  god.SetSkinResourceIdent(shop->FindSkinIdent(god, SkinType::Skin));
  god.SetTextSkinResourceIdent(shop->FindSkinIdent(god, SkinType::TextSkin));
  god.SetBombSkinResourceIdent(shop->FindSkinIdent(god, SkinType::Bomb));
}

void GameDynamicDataContainer::Init() {
  DynamicDataContainer::Init();
  // Records from before pets and trails existed get theirs here, and so do new players.
  const ShopData* shop = Shop();
  if (!shop) return;
  GameUserData& god = God();
  // An existing choice stays; if no pet is owned, the lookup gives "" and the next Init tries
  // again.
  if (god.PetSkinResourceIdent().empty()) god.SetPetSkinResourceIdent(shop->FindSkinIdent(god, SkinType::PetSkin));
  if (god.TrailSkinResourceIdent().empty())
    god.SetTrailSkinResourceIdent(shop->FindSkinIdent(god, SkinType::TrailSkin));
}

const ShopData* GameDynamicDataContainer::Shop() const {
  const auto* data = dynamic_cast<const GameStaticDataContainer*>(StaticData());
  return data ? &data->ShopData : nullptr;
}

}  // namespace game
