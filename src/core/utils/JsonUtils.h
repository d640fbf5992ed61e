#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/data/JsonFieldReader.h"
#include "engine/platform/BoundedJson.h"

namespace core {

// Small JSON helpers beside the stored records.
class JsonUtils {
 public:
  static constexpr const char* Indent = "    ";

  // The reading shape of GetArray: one member "Array".
  template <class T>
  struct Wrapper {
    std::vector<T> Array;
  };

  // A top-level JSON array, read as the Array of a Wrapper<T>. T is a value type
  // JsonFieldReader reads, or a record with ReadJson(JsonFieldReader&). Text that is not an
  // array of T answers an empty array; an element of the wrong type keeps its default.
  template <class T>
  static std::vector<T> GetArray(std::string_view json);

  // Pretty-prints JSON text: every member and array element on its own line, indented by Indent
  // per level, " : " between name and value, white space outside strings dropped, strings (in
  // double or single quotes) left as they are.
  static std::string FormatJson(std::string_view input);
  // `str` repeated `count` times ("" for a count of 0 or less).
  static std::string Repeat(std::string_view str, int count);
  // Whether the character at `index` follows an odd number of consecutive backslashes.
  static bool IsEscaped(std::string_view str, int index);

 private:
  template <class T>
  static bool ReadElement(const nlohmann::json& value, T& out, std::vector<std::string>& errors) {
    if constexpr (requires(T& t, JsonFieldReader& r) { t.ReadJson(r); }) {
      JsonFieldReader reader(value, "", errors);
      if (!reader.Valid()) return false;
      out.ReadJson(reader);
      return true;
    } else {
      std::string why;
      return ReadJsonValue(value, out, why);
    }
  }
};

template <class T>
std::vector<T> JsonUtils::GetArray(std::string_view json) {
  // Parsed on its own rather than spliced into a wrapper text, so that text such as
  // `[1], "Array": [2]` cannot pass for an array.
  const nlohmann::json parsed = engine::BoundedJson::Parse(json);
  Wrapper<T> wrapper;
  if (!parsed.is_array()) return wrapper.Array;
  std::vector<std::string> errors;
  wrapper.Array.resize(parsed.size());
  for (size_t i = 0; i < parsed.size(); ++i) ReadElement(parsed[i], wrapper.Array[i], errors);
  return wrapper.Array;
}

}  // namespace core
