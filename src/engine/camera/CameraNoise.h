#pragma once
#include <cstdint>

namespace engine {

// Smooth value noise from an integer hash: the same seed and time give the same shake on every
// machine, and shaking never draws from the game's shared random generator.
class CameraNoise {
 public:
  static std::uint32_t Hash(std::uint32_t seed, std::int32_t index);
  // In [-1, 1]; smooth between whole `x`, exactly 0 at x = 0 so a shake starts from rest.
  static float Value(std::uint32_t seed, float x);
};

}  // namespace engine
