#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "engine/sdk/AnalyticsValue.h"

namespace core {

// An event's parameters: string keys with int, uint, float or string values, kept in the order
// they were added (the services' files show them in that order).
class AnalyticsParamTable {
 public:
  using Value = engine::AnalyticsValue;

  // Adding a key that is already there replaces its value and keeps its place.
  AnalyticsParamTable& Add(std::string key, Value value);

  // The value under `key`, or none.
  const Value* Find(std::string_view key) const;
  size_t Count() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }

  const engine::AnalyticsDictionary& Entries() const { return _entries; }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

  bool operator==(const AnalyticsParamTable&) const = default;

 private:
  engine::AnalyticsDictionary _entries;
};

}  // namespace core
