#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/data/static/StaticDataContainer.h"
#include "game/data/GameParamsStaticData.h"
#include "game/data/LevelStaticData.h"
#include "game/data/ShopData.h"
#include "game/data/SkinConfig.h"

namespace game {

// This game's designer data: the frame's blocks plus match tuning, the shop, the levels and the
// skins' sound configurations. Read-only after loading, apart from the skin configuration cache.
class GameStaticDataContainer : public core::StaticDataContainer {
 public:
  GameParamsStaticData GameParams;
  game::ShopData ShopData;
  LevelList Levels;  // in play order
  // 1-based level numbers never replayed once the player has passed the end of Levels.
  std::vector<int> ExcludedLevelIndexesFromReuse;
  SkinConfigList SkinConfigs;  // the first one is the fallback

  // The level for the player's 0-based level counter. Past the end of Levels, levels come back
  // in shuffled cycles without the excluded ones; each such call reseeds the shared generator
  // with the cycle number, so every draw after it repeats for the whole cycle. None for a
  // negative counter or no levels.
  std::shared_ptr<LevelStaticData> GetLevelByIndex(int index) const;

  // The first configuration listing the skin (remembered for the next call), else the first
  // configuration; none when there are no configurations.
  std::shared_ptr<SkinConfig> GetSkinConfig(const std::shared_ptr<core::ResourceStaticData>& skin) const;

 protected:
  void ReadJson(core::JsonFieldReader& reader) override;
  void Validate(std::vector<std::string>& problems) const override;

 private:
  void ReadGameParams(core::JsonFieldReader& reader);
  void ReadShopData(core::JsonFieldReader& reader);
  void ReadSkinConfig(core::JsonFieldReader& reader, SkinConfig& config) const;

  mutable std::unordered_map<std::shared_ptr<core::ResourceStaticData>, std::shared_ptr<SkinConfig>> _skinConfigsDict;
};

}  // namespace game
