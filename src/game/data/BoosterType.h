#pragma once

namespace game {

// The two booster kinds of the game.
enum class BoosterType {
  Shield = 0,   // untouchable for the bomb
  Speedup = 1,  // runs faster
};

}  // namespace game
