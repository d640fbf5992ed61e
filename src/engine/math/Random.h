#pragma once
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

// The one shared generator of the game (PCG32). Integer arithmetic only, so every platform and
// compiler draws the same sequence for the same seed.
class Random {
 public:
  static void InitState(std::uint64_t seed);
  // Integers: upper bound exclusive; min when max <= min.
  static int Range(int minInclusive, int maxExclusive);
  // Floats: both bounds inclusive.
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // [0, 1] inclusive
  static Vector2 InsideUnitCircle();
  static Vector3 InsideUnitSphere();
  static std::uint32_t NextUInt();
  // A second sequence for choices that are only seen or heard (which boom sound plays): what the
  // camera happens to show must not move the game's own sequence.
  static int CosmeticRange(int minInclusive, int maxExclusive);
  // The whole generator state, so a replay can pick the sequence up where a match began.
  static std::uint64_t State() { return _state; }
  static void SetState(std::uint64_t state) { _state = state; }

 private:
  static std::uint64_t _state;
  static std::uint64_t _cosmeticState;
};

}  // namespace engine
