/*
 * Covers three text tasks: laying JSON out over indented lines, judging whether a quote is
 * escaped, and reading a top-level array into typed values. The formatter works on characters and
 * also accepts single-quoted strings, so most cases probe where a string ends. The array reader
 * answers unusable input with an empty vector.
 */
#include "core/utils/JsonUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/dynamic/UserItemData.h"

namespace {

using core::JsonUtils;

TEST(JsonUtilsFormat, EachMemberAndElementOnItsOwnLine) {
  EXPECT_EQ(JsonUtils::FormatJson(R"({"a":[1,2], "b":"x, y"})"),
            "{\n"
            "    \"a\" : [\n"
            "        1,\n"
            "        2\n"
            "    ],\n"
            "    \"b\" : \"x, y\"\n"
            "}");
}

TEST(JsonUtilsFormat, StringsStayWholeWhateverTheyHold) {
  struct Case {
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      // an escaped quote does not end the string
      {R"({"s":"a\"b:{c}"})", "{\n    \"s\" : \"a\\\"b:{c}\"\n}"},
      // an escaped backslash before the quote does
      {R"({"s":"a\\","t":1})", "{\n    \"s\" : \"a\\\\\",\n    \"t\" : 1\n}"},
      // the other quote character inside a string is just text
      {R"({"s":"it's, [fine]"})", "{\n    \"s\" : \"it's, [fine]\"\n}"},
      {R"({'s':'say "hi", ok'})", "{\n    's' : 'say \"hi\", ok'\n}"},
      // white space survives only inside strings
      {"{ \"a b\" :\t1 }", "{\n    \"a b\" : 1\n}"},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonUtils::FormatJson(c.input), c.expected) << c.input;
}

TEST(JsonUtilsHelpers, RepeatAndIsEscaped) {
  EXPECT_EQ(JsonUtils::Repeat("ab", 3), "ababab");
  EXPECT_EQ(JsonUtils::Repeat(JsonUtils::Indent, 2), "        ");
  EXPECT_EQ(JsonUtils::Repeat("ab", 0), "");
  // A negative count gives an empty string, just as zero does.
  EXPECT_EQ(JsonUtils::Repeat("ab", -2), "");

  // An odd run of backslashes escapes the quote after it and an even run doesn't, since
  // backslashes pair off from the left. The quote at 6 follows those at 4 and 5, the one at 11
  // follows those at 8 to 10.
  const std::string text = R"(a\"b\\"c\\\"d")";
  //                          0123456789...
  EXPECT_FALSE(JsonUtils::IsEscaped(text, 0));
  EXPECT_TRUE(JsonUtils::IsEscaped(text, 2));    // one backslash
  EXPECT_FALSE(JsonUtils::IsEscaped(text, 6));   // two
  EXPECT_TRUE(JsonUtils::IsEscaped(text, 11));   // three
  EXPECT_FALSE(JsonUtils::IsEscaped(text, 13));  // none
}

TEST(JsonUtilsGetArray, ReadsTopLevelArraysOfValuesAndRecords) {
  EXPECT_EQ(JsonUtils::GetArray<int>("[3, 1, 2]"), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(JsonUtils::GetArray<std::string>(R"(["a", "b"])"), (std::vector<std::string>{"a", "b"}));
  // Members absent from a record keep their defaults: the second one gets the Resource type and
  // amount 0.
  EXPECT_EQ(JsonUtils::GetArray<core::UserItemData>(R"([{"Type":1,"Ident":"starter","Amount":2}, {"Ident":"x"}])"),
            (std::vector<core::UserItemData>{{core::ChestPartItemType::Chest, "starter", 2},
                                             {core::ChestPartItemType::Resource, "x", 0}}));
  EXPECT_TRUE(JsonUtils::GetArray<int>("not json").empty());
  EXPECT_TRUE(JsonUtils::GetArray<int>(R"({"a":1})").empty());
  // The text has to be one whole array. What follows the first closing bracket makes all of it
  // invalid, so neither [1] nor [2] is returned.
  EXPECT_TRUE(JsonUtils::GetArray<int>("[1], \"Array\": [2]").empty());
}

}  // namespace
