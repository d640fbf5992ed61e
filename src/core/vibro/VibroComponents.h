#pragma once

namespace core {
// Registers the haptics components (Vibration) with the ComponentRegistry.
void RegisterVibroComponents();
}  // namespace core
