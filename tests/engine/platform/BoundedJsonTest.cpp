/*
 * Runs tables of texts through the nesting count and through the bounded parse. The parse cases
 * sit on both sides of the depth limit, and refused text must come back as a discarded value with
 * a reason.
 */
#include "engine/platform/BoundedJson.h"

#include <gtest/gtest.h>

#include <string>

using engine::BoundedJson;

namespace {

std::string Arrays(int levels) { return std::string(size_t(levels), '[') + std::string(size_t(levels), ']'); }

// Brackets inside strings (escaped quotes included) are text, not nesting.
TEST(BoundedJsonTest, DepthCountsNestingOutsideStrings) {
  const std::pair<std::string, int> cases[] = {
      {"1", 0},
      {"{}", 1},
      {R"({"a": [1, {"b": []}], "c": {}})", 4},
      {R"({"a": "[[[[{{{{"})", 1},
      {R"({"a": "quote \" then [[[[", "b": [2]})", 2},
      {R"({"a": "backslash \\", "b": [[3]]})", 3},
      {"]]]][", 1},  // not JSON, but never negative
  };
  for (const auto& [text, depth] : cases) EXPECT_EQ(BoundedJson::Depth(text), depth) << text;
}

TEST(BoundedJsonTest, ParseRefusesTooDeepAndBrokenTextWithAReason) {
  // The reasons below spell the limit out as 64, so a change to MAX_DEPTH has to change them too.
  const int max = BoundedJson::MAX_DEPTH;
  const struct {
    std::string text;
    bool parses;
    const char* why;
  } cases[] = {
      {Arrays(max), true, ""},
      {Arrays(max + 1), false, "nests deeper than 64 levels"},
      {Arrays(200000), false, "nests deeper than 64 levels"},
      {"{\"a\":\n  [1,,2]}", false, "malformed JSON at line 2, column 6"},
      {"", false, "malformed JSON at line 1, column 1"},
  };
  for (const auto& c : cases) {
    // Only the first 40 characters are traced, because one case holds 400000 brackets.
    SCOPED_TRACE(c.text.substr(0, 40));
    std::string why;
    const nlohmann::json parsed = BoundedJson::Parse(c.text, &why);
    EXPECT_EQ(!parsed.is_discarded(), c.parses);
    // On success the reason must stay empty.
    EXPECT_EQ(why, c.why);
  }
}

}  // namespace
