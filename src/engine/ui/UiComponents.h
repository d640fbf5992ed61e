#pragma once

namespace engine::ui {
// Registers the UI toolkit's component types with the ComponentRegistry. Safe to call again.
void RegisterUiComponents();
}  // namespace engine::ui
