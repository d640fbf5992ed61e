/*
 * Turns a seed and a position into repeatable noise: Hash fixes a value for each whole x, and
 * Value blends between the two neighbours.
 */
#include "engine/camera/CameraNoise.h"

#include <cmath>

namespace engine {

std::uint32_t CameraNoise::Hash(std::uint32_t seed, std::int32_t index) {
  // Integer finaliser (lowbias32): every input bit reaches every output bit.
  std::uint32_t h = seed ^ (std::uint32_t(index) * 0x9E3779B9u);
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

float CameraNoise::Value(std::uint32_t seed, float x) {
  const float cell = std::floor(x);
  const std::int32_t i = std::int32_t(cell);
  const float f = x - cell;
  auto lattice = [seed](std::int32_t k) {
    if (k == 0) return 0.f;
    return float(Hash(seed, k) >> 8) / float(1u << 23) - 1.f;  // 24 bits onto [-1, 1)
  };
  // Smoothstep is flat at both ends, so cells join without a kink; x = 2.5 gives the midpoint of
  // lattice(2) and lattice(3).
  const float s = f * f * (3.f - 2.f * f);
  return lattice(i) + (lattice(i + 1) - lattice(i)) * s;
}

}  // namespace engine
