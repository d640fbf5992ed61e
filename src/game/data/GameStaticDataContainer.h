#pragma once
#include "core/data/static/StaticDataContainer.h"

namespace game {

// This game's designer data.
class GameStaticDataContainer : public core::StaticDataContainer {};

}  // namespace game
