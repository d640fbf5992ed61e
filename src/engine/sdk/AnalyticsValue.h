#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A parameter value as the analytics services take it: a signed or unsigned 32-bit integer, a
// float or a string. The alternative is kept, so a service sees 1 and 1u as different types.
using AnalyticsValue = std::variant<std::int32_t, std::uint32_t, float, std::string>;

// Named parameters in the order they were added.
using AnalyticsDictionary = std::vector<std::pair<std::string, AnalyticsValue>>;

nlohmann::ordered_json ToJson(const AnalyticsValue& value);
nlohmann::ordered_json ToJson(const AnalyticsDictionary& dictionary);

}  // namespace engine
