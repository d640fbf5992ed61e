#pragma once

namespace engine {
// Registers AudioSource and AudioListener with the ComponentRegistry.
void RegisterAudioComponents();
}  // namespace engine
