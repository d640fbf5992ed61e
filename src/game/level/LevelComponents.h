#pragma once

namespace game {
// Registers the characters' component types (Character, Pet, Joystick, UserController) with the
// ComponentRegistry, with their template field names.
void RegisterLevelComponents();
}  // namespace game
