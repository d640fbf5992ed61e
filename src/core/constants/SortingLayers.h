#pragma once

namespace core {

// Sorting layers of 2D drawing.
class SortingLayers {
 public:
  static constexpr int DEFAULT = 0;
};

}  // namespace core
