#pragma once
#include "core/data/dynamic/DynamicDataContainer.h"

namespace game {

// This game's player data.
class GameDynamicDataContainer : public core::DynamicDataContainer {};

}  // namespace game
