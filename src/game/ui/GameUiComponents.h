#pragma once

namespace game {

// The game's windows and widgets, by the names templates use.
void RegisterGameUiComponents();

}  // namespace game
