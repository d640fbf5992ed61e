#pragma once
#include <string>
#include <string_view>

#include "engine/sdk/AnalyticsValue.h"

namespace engine {

// Compact JSON text for journal lines, written straight into a string: reports are on the main
// thread, and building a JSON tree per line only to print it cost more than the report itself.
// Text that is not UTF-8 gets U+FFFD for each ill-formed part; floats with no JSON form (NaN,
// infinities) are null.
class AnalyticsJson {
 public:
  static void AppendString(std::string& out, std::string_view text);
  static void AppendValue(std::string& out, const AnalyticsValue& value);
  // {"key":value,...} in the dictionary's order.
  static void AppendObject(std::string& out, const AnalyticsDictionary& dictionary);
};

}  // namespace engine
