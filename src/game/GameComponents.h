#pragma once

namespace game {
// Registers every component type the game's scenes and templates use (engine, core and game).
void RegisterGameComponents();
}  // namespace game
