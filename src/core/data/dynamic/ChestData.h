#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/data/dynamic/ChestPartCountData.h"

namespace core {

class JsonFieldReader;

// The player's counters for one chest. Tries and Count are always increased together.
class ChestData {
 public:
  std::string Ident;
  int Tries = 0;
  int Count = 0;
  std::uint32_t LastUpdateTime = 0;  // Unix seconds of the last opening; 0 = never
  std::vector<ChestPartCountData> partsCounts;

  // {"Ident", "Tries", "Count", "LastUpdateTime", "partsCounts": [...]}
  nlohmann::ordered_json ToJson() const;
  // Missing members keep their values; wrong types (and unreadable part entries, which are
  // skipped) are added to the reader's errors.
  void ReadJson(JsonFieldReader& reader);

  friend bool operator==(const ChestData&, const ChestData&) = default;
};

}  // namespace core
