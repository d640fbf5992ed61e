#pragma once
#include <memory>
#include <vector>

#include "core/data/static/ResourceStaticData.h"
#include "engine/math/Math.h"
#include "game/data/ResultData.h"

namespace game {

// Scratch data of the current match: one instance for the whole run, reset piecewise by each
// match set-up, never stored.
class TempDataContainer {
 public:
  std::vector<engine::Vector3> RandomPositions;  // free start positions
  ResultData Result;
  std::vector<engine::Vector3> UsedPositions;    // cleared at set-up; nothing else uses it
  std::vector<std::shared_ptr<core::ResourceStaticData>> BotSkins;  // skins still to hand out
};

}  // namespace game
