#include "game/data/GameDynamicDataContainer.h"

#include "core/managers/GameManager.h"
#include "core/managers/LocalizationManager.h"
#include "core/utils/TimeUtils.h"

namespace game {

std::unique_ptr<core::UserData> GameDynamicDataContainer::CreateUserData() const {
  return std::make_unique<GameUserData>();
}

void GameDynamicDataContainer::FirstInit() {
  DynamicDataContainer::FirstInit();
  GameUserData& god = God();
  god.SetName(core::GameManager::instance()->GetManager<core::LocalizationManager>()->GetTranslation(
      DEFAULT_PLAYER_NAME_KEY));
  god.SetRegistrationTime(core::TimeUtils::EpochNow());
  // FIXME: the default skin, name-text skin and bomb (ShopData::FindSkinIdent for Skin, TextSkin
  // and Bomb) wait for the shop data.
}

void GameDynamicDataContainer::Init() {
  DynamicDataContainer::Init();
  // FIXME: a record without a pet or trail gets ShopData::FindSkinIdent(God, PetSkin / TrailSkin)
  // once the shop data exists.
}

}  // namespace game
