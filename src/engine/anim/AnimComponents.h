#pragma once

namespace engine {
// Registers Animator and TwoBoneIK with the ComponentRegistry.
void RegisterAnimComponents();
}  // namespace engine
