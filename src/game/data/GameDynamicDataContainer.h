#pragma once
#include <memory>

#include "core/data/dynamic/DynamicDataContainer.h"
#include "game/data/GameUserData.h"
#include "game/data/ShopData.h"
#include "game/data/TempDataContainer.h"

namespace game {

// This game's player data: the base records with God as a GameUserData, plus the match scratch
// data Temp.
class GameDynamicDataContainer : public core::DynamicDataContainer {
 public:
  TempDataContainer Temp;

  GameUserData& God() const { return static_cast<GameUserData&>(DynamicDataContainer::God()); }

  // The base, then a pet and a trail for a record that has none.
  void Init() override;
  // The base (first-start bundles), then the localized default name, the registration time and
  // the first owned skin, name-text skin and bomb.
  void FirstInit() override;

  static constexpr const char* DEFAULT_PLAYER_NAME_KEY = "DefaultPlayerName";

 protected:
  std::unique_ptr<core::UserData> CreateUserData() const override;

 private:
  // The shop of the game's static data; none without it.
  const ShopData* Shop() const;
};

}  // namespace game
