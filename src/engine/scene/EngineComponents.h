#pragma once

namespace engine {
// Registers every engine component type with the ComponentRegistry. Safe to call more than once.
void RegisterEngineComponents();
}  // namespace engine
