#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/data/static/BaseStaticData.h"

namespace game {

// A booster kind. Its Template() is the pickup's model.
class BoosterStaticData : public core::BaseStaticData {
 public:
  using BaseStaticData::BaseStaticData;

  // Resource path of the effect spawned on the character while the booster runs; empty: none.
  std::string CharacterEffect;
  float SpeedDelta = 0;    // units per second added to the character's speed while active
  bool Invisible = false;  // while active the bomb can neither reach nor leave the character
};

using BoosterList = std::vector<std::shared_ptr<BoosterStaticData>>;

}  // namespace game
