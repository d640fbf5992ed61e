#pragma once

namespace core {
// Registers the engine's and the core frame's component types. Safe to call more than once.
void RegisterCoreComponents();
}  // namespace core
