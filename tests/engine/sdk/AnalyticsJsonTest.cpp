// Journal lines are written without a JSON tree; they must read back exactly as the JSON
// library would have written them, whatever bytes the game hands over.
#include "engine/sdk/AnalyticsJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

namespace {

using engine::AnalyticsJson;

std::string Library(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Ours(const std::string& text) {
  std::string out;
  AnalyticsJson::AppendString(out, text);
  return out;
}

TEST(AnalyticsJsonTest, StringsMatchTheLibraryIncludingIllFormedUtf8) {
  const std::string cases[] = {
      "",
      "level_finish",
      "quote \" backslash \\ slash /",
      std::string("\x00\x01\x1f\b\f\n\r\t\x7f", 10),
      "caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x92\xa3",
      "skin_\xff\xfe",
      "\xc3",                // cut short at the end
      "\xe4\xb8",            // likewise, two of three
      "\xc0\x80",            // overlong
      "\xe0\x80\xaf",        // overlong, three bytes
      "\xed\xa0\x80",        // a surrogate
      "\xf4\x90\x80\x80",    // beyond U+10FFFF
      "\xf5\x80",            // no such lead byte
      "a\x80z",              // a stray continuation
      "\xe4\xb8x\xe4\xb8\xad",
  };
  for (const std::string& text : cases) EXPECT_EQ(Ours(text), Library(text)) << ::testing::PrintToString(text);

  std::mt19937 random(7);
  std::uniform_int_distribution<int> length(0, 12), byte(0, 255), pick(0, 3);
  for (int i = 0; i < 5000; ++i) {
    std::string text;
    for (int n = length(random); n > 0; --n) {
      // Mostly high bytes, where the sequences are.
      text += char(pick(random) == 0 ? byte(random) : 0x80 + byte(random) % 0x78);
    }
    ASSERT_EQ(Ours(text), Library(text)) << ::testing::PrintToString(text);
  }
}

TEST(AnalyticsJsonTest, ValuesKeepTheirTypeAndNonFiniteFloatsAreNull) {
  const engine::AnalyticsDictionary dictionary = {
      {"int", std::int32_t(-3)},
      {"min", std::numeric_limits<std::int32_t>::min()},
      {"uint", std::numeric_limits<std::uint32_t>::max()},
      {"float", 0.5f},
      {"whole", 3.f},
      {"tenth", 0.1f},
      {"nan", std::numeric_limits<float>::quiet_NaN()},
      {"inf", -std::numeric_limits<float>::infinity()},
      {"text", std::string("L\"3")},
  };
  std::string out;
  AnalyticsJson::AppendObject(out, dictionary);
  const auto parsed = nlohmann::ordered_json::parse(out);
  EXPECT_EQ(parsed["int"].get<int>(), -3);
  EXPECT_EQ(parsed["min"].get<std::int64_t>(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(parsed["uint"].get<std::uint64_t>(), std::numeric_limits<std::uint32_t>::max());
  EXPECT_TRUE(parsed["whole"].is_number_float());
  EXPECT_EQ(parsed["tenth"].get<double>(), double(0.1f));
  EXPECT_TRUE(parsed["nan"].is_null());
  EXPECT_TRUE(parsed["inf"].is_null());
  EXPECT_EQ(parsed["text"], "L\"3");
  std::string keys;
  for (auto it = parsed.begin(); it != parsed.end(); ++it) keys += it.key() + " ";
  EXPECT_EQ(keys, "int min uint float whole tenth nan inf text ") << "in the dictionary's order";

  std::string empty;
  AnalyticsJson::AppendObject(empty, {});
  EXPECT_EQ(empty, "{}");
}

}  // namespace
