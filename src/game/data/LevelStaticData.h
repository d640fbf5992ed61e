#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/data/static/BaseStaticData.h"

namespace game {

// One arena level. Its geometry is the object template at Path() ("Prefabs/Levels/<Ident>" for
// the Type "Levels").
class LevelStaticData : public core::BaseStaticData {
 public:
  using BaseStaticData::BaseStaticData;

  // Resource path of the sky material shown while the level is loaded ("Materials/Skies/Dawn");
  // empty: the scene keeps its sky.
  std::string SkyboxMaterial;
};

using LevelList = std::vector<std::shared_ptr<LevelStaticData>>;

}  // namespace game
