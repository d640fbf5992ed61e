#pragma once
#include <algorithm>

#include "engine/math/Math.h"

namespace engine {

// An axis-aligned rectangle: (x, y) is its minimum corner, y up.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  static Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool empty() const { return !(width > 0) || !(height > 0); }

  // Minimum edges inside, maximum edges outside, so rectangles that share an edge never both
  // claim a point on it.
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  // The common part; an empty rectangle (zero size) when they do not overlap.
  Rect Intersect(const Rect& o) const {
    const Vector2 lo = glm::max(min(), o.min()), hi = glm::max(lo, glm::min(max(), o.max()));
    return MinMax(lo, hi);
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
