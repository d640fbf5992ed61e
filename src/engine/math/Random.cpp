/*
 * Draws every number from one 64-bit state that NextUInt advances; the ranges, Value and the unit
 * shapes are all built on it. The sequence depends on the number and order of draws, so adding or
 * dropping one shifts those that follow.
 */
#include "engine/math/Random.h"

namespace engine {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
constexpr std::uint32_t kFloatSteps = 1u << 24;  // float mantissa resolution
}  // namespace

std::uint64_t Random::_state = 0x853c49e6748fea9bULL;
std::uint64_t Random::_cosmeticState = 0xda3e39cb94b95bdbULL;

int Random::CosmeticRange(int minInclusive, int maxExclusive) {
  // Range draws from _state, so the cosmetic state is swapped in for the call and the game's put
  // back afterwards.
  const std::uint64_t game = _state;
  _state = _cosmeticState;
  const int value = Range(minInclusive, maxExclusive);
  _cosmeticState = _state;
  _state = game;
  return value;
}

void Random::InitState(std::uint64_t seed) {
  _state = 0;
  NextUInt();
  _state += seed;
  NextUInt();
}

std::uint32_t Random::NextUInt() {
  std::uint64_t old = _state;
  _state = old * kMultiplier + kIncrement;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The mask turns the left shift into 0 when rot is 0; a shift by 32 would be undefined.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since the span from INT_MIN to INT_MAX overflows int.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  std::uint64_t draw = (static_cast<std::uint64_t>(NextUInt()) << 32) | NextUInt();
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
  // 2^24 + 1 equally likely steps, so both 0 and 1 are reachable.
  std::uint32_t step = NextUInt() % (kFloatSteps + 1);
  return static_cast<float>(step) / static_cast<float>(kFloatSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vector2 Random::InsideUnitCircle() {
  // Points in the square's corners are redrawn, which keeps the spread even but makes the number
  // of draws vary.
  for (;;) {
    Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    Vector3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

}  // namespace engine
