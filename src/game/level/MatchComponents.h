#pragma once

namespace game {

// Registers the arena's match components (bomb ring, booster controller, trigger proxy).
void RegisterMatchComponents();

}  // namespace game
