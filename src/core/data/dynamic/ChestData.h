#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/data/dynamic/ChestPartCountData.h"

namespace core {

// The player's counters for one chest. Tries and Count are always increased together.
class ChestData {
 public:
  std::string Ident;
  int Tries = 0;
  int Count = 0;
  std::uint32_t LastUpdateTime = 0;  // Unix seconds of the last opening; 0 = never
  std::vector<ChestPartCountData> partsCounts;

  friend bool operator==(const ChestData&, const ChestData&) = default;
};

}  // namespace core
