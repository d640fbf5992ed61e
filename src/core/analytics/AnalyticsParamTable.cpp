/*
 * Keeps parameters in a plain list searched from the front, so insertion order survives and Add
 * never stores a key twice.
 */
#include "core/analytics/AnalyticsParamTable.h"

namespace core {

AnalyticsParamTable& AnalyticsParamTable::Add(std::string key, Value value) {
  for (auto& [existing, stored] : _entries)
    if (existing == key) {
      stored = std::move(value);
      return *this;
    }
  _entries.emplace_back(std::move(key), std::move(value));
  return *this;
}

// The pointer aims into the table, so a later Add may invalidate it.
const AnalyticsParamTable::Value* AnalyticsParamTable::Find(std::string_view key) const {
  for (const auto& [existing, stored] : _entries)
    if (existing == key) return &stored;
  return nullptr;
}

}  // namespace core
