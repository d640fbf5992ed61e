#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// JSON from outside the program (the data dir, the assets) is parsed only up to a fixed depth of
// nesting: printing, comparing and the game's own readers recurse once per level, so a deep but
// valid file would overflow the stack.
class BoundedJson {
 public:
  // Far above anything the game writes or ships (the deepest window template has 22 levels).
  static constexpr int MAX_DEPTH = 64;

  // The deepest nesting of arrays and objects in `text`, counted outside strings without
  // parsing; counting stops one past `limit`.
  static int Depth(std::string_view text, int limit = MAX_DEPTH);

  // The parsed value, or a discarded one (is_discarded()) when the text is not valid JSON or
  // nests deeper than MAX_DEPTH; `why` (when given) then says which, with the place of a syntax
  // error. Never throws.
  static nlohmann::json Parse(std::string_view text, std::string* why = nullptr);
};

}  // namespace engine
