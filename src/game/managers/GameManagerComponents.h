#pragma once

namespace game {
// Registers the registry component "GM" for scenes.
void RegisterGameManagerComponents();
}  // namespace game
