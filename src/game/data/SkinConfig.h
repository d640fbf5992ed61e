#pragma once
#include <memory>
#include <vector>

#include "core/data/static/BaseStaticData.h"
#include "core/data/static/ResourceStaticData.h"

namespace game {

// Sound settings shared by a group of character skins.
class SkinConfig : public core::BaseStaticData {
 public:
  using BaseStaticData::BaseStaticData;

  core::ResourceList Skins;  // the character skins this configuration applies to
  float SoundPitchJump = 1.0f;
  std::vector<int> SoundJumpIndexes{1, 2, 3};  // jump sound variants to choose from
  float SoundPitchFall = 1.0f;
  std::vector<int> SoundFallIndexes{1, 2, 3};  // fall sound variants to choose from
};

using SkinConfigList = std::vector<std::shared_ptr<SkinConfig>>;

}  // namespace game
