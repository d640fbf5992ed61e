#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>

namespace core {

// Physics layer numbers, and masks built from them.
class Layers {
 public:
  static constexpr int DEFAULT = 0;
  static constexpr int TRANSPARENT_FX = 1;
  static constexpr int IGNORE_RAYCAST = 2;
  static constexpr int WATER = 4;
  static constexpr int UI = 5;
  static constexpr int CELL = 8;  // destructible level cells and ground
  static constexpr int CHARACTER = 9;
  static constexpr int BOOSTER = 10;
  static constexpr int IGNORE_ALL = 31;

  // Mask with bit (1 << layer) set for each listed layer [0, 31] and no other.
  static constexpr int onlyIncluding(std::span<const int> layers) {
    std::uint32_t mask = 0;
    for (int layer : layers)
      if (layer >= 0 && layer < 32) mask |= std::uint32_t{1} << layer;
    return static_cast<int>(mask);
  }
  static constexpr int onlyIncluding(std::initializer_list<int> layers) {
    return onlyIncluding(std::span<const int>(layers.begin(), layers.size()));
  }
  // Complement of onlyIncluding.
  static constexpr int everythingBut(std::span<const int> layers) { return ~onlyIncluding(layers); }
  static constexpr int everythingBut(std::initializer_list<int> layers) { return ~onlyIncluding(layers); }
};

}  // namespace core
