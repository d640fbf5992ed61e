#pragma once

namespace engine {

// How a positional source fades with distance between its minimum and maximum distance.
// Logarithmic: minDistance / distance (the real-world falloff), held beyond the maximum.
// Linear: full volume up to the minimum, silence at the maximum.
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1 };

}  // namespace engine
