#pragma once
#include "core/managers/CoreGameManager.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"

namespace game {

// This game's registry: the core boot, then the game's own managers one frame later.
class GM : public core::CoreGameManager<GameStaticDataContainer, GameDynamicDataContainer> {
 public:
  static constexpr int TARGET_FRAME_RATE = 60;

  engine::Routine Instantiate() override;
};

}  // namespace game
