#include "engine/sdk/AnalyticsValue.h"

#include <cmath>

namespace engine {

nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
  return std::visit(
      [](const auto& v) -> nlohmann::ordered_json {
        using T = std::decay_t<decltype(v)>;
        // JSON has no form for NaN or infinities; null says a value was there but unreadable.
        if constexpr (std::is_same_v<T, float>) {
          if (!std::isfinite(v)) return nullptr;
        }
        return v;
      },
      value);
}

nlohmann::ordered_json ToJson(const AnalyticsDictionary& dictionary) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : dictionary) object[key] = ToJson(value);
  return object;
}

}  // namespace engine
