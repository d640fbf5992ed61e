/*
 * Scans the brackets of a text first and gives it to the nlohmann parser only when they nest
 * within the limit; a failure becomes a discarded value plus an optional reason.
 */
#include "engine/platform/BoundedJson.h"

#include <algorithm>

namespace engine {

namespace {

std::string DescribeSyntaxError(std::string_view text, size_t byte) {
  const size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < end; ++i)
    if (text[i] == '\n') ++line, lineStart = i + 1;
  return "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
}

}  // namespace

int BoundedJson::Depth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      // Stray closers stop at zero, so they can't hide the depth of what follows: "]][[" counts 2.
      depth = std::max(0, depth - 1);
    }
  }
  return deepest;
}

nlohmann::json BoundedJson::Parse(std::string_view text, std::string* why) {
  if (Depth(text) > MAX_DEPTH) {
    if (why) *why = "nests deeper than " + std::to_string(MAX_DEPTH) + " levels";
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    if (why) *why = DescribeSyntaxError(text, e.byte);
  } catch (const nlohmann::json::exception&) {
    if (why) *why = "malformed JSON";
  }
  return nlohmann::json(nlohmann::json::value_t::discarded);
}

}  // namespace engine
