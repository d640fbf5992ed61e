/*
 * Checks the tables of invented player names and the random nick draws made from them. One helper
 * describes each table's expected size, order and permitted script, and the table tests walk that
 * list. A strict UTF-8 decoder turns entries into code points, and has its own test because the
 * script check is only as good as the decoder. The random tests seed the shared generator first,
 * so their counts come out the same on each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Random.h"
#include "game/data/FakeUserNicks.h"

namespace {

using game::FakeUserNicks;

// Strict decoding: no truncated or overlong sequences, no surrogates, nothing past U+10FFFF.
std::optional<std::u32string> DecodeUtf8(std::string_view s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    auto lead = static_cast<unsigned char>(s[i]);
    size_t length = 0;
    char32_t cp = 0;
    // Lowest code point that needs this many bytes, used to reject overlong forms: C0 AF decodes
    // to 0x2F, which is below 0x80 and fits in one byte.
    char32_t smallest = 0;
    if (lead < 0x80) {
      length = 1, cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, cp = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, cp = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, cp = lead & 0x07, smallest = 0x10000;
    } else {
      // Continuation bytes (0x80 to 0xBF) in lead position and bytes from 0xF8 up end here.
      return std::nullopt;
    }
    // Must come before the inner loop, which reads s[i + k] without a bounds check of its own.
    if (i + length > s.size()) return std::nullopt;
    for (size_t k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      // Each continuation byte adds six bits. C3 B8 gives 0x03, then (0x03 << 6) | 0x38 = 0xF8,
      // the letter ø.
      cp = (cp << 6) | (next & 0x3F);
    }
    // The byte patterns alone let these through: ED A0 80 decodes to 0xD800, a surrogate, and F4
    // 90 80 80 to 0x110000.
    if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    out.push_back(cp);
    i += length;
  }
  return out;
}

bool IsCyrillic(char32_t c) { return c >= 0x400 && c <= 0x4FF; }
bool IsHan(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }

struct TableCase {
  const char* country;
  FakeUserNicks::List list;
  size_t size;
  // Which code points an entry of this table may hold.
  std::function<bool(char32_t)> allowed;
};

// The order matters: the first test compares row i with entry i of ALL_LISTS.
std::vector<TableCase> Tables() {
  return {
      // Latin letters with diacritics, digits, punctuation and faces; no other script.
      {"en", FakeUserNicks::EN_LIST, 313,
       [](char32_t c) { return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0x24F); }},
      {"ru", FakeUserNicks::RU_LIST, 90,
       [](char32_t c) { return IsCyrillic(c) || c == ' ' || c == '-' || c == '_'; }},
      {"uk", FakeUserNicks::UK_LIST, 22, IsCyrillic},
      {"zh", FakeUserNicks::ZH_LIST, 100, IsHan},
      // Kanji and the repetition mark of names like 佐々木.
      {"ja", FakeUserNicks::JA_LIST, 100, [](char32_t c) { return IsHan(c) || c == 0x3005; }},
  };
}

TEST(FakeUserNicksTest, TablesHaveTheirSizesAndAreListedEnglishFirst) {
  std::vector<TableCase> tables = Tables();
  ASSERT_EQ(FakeUserNicks::ALL_LISTS.size(), tables.size());
  for (size_t i = 0; i < tables.size(); ++i) {
    const TableCase& t = tables[i];
    SCOPED_TRACE(t.country);
    EXPECT_EQ(t.list.size(), t.size);
    const auto& entry = FakeUserNicks::ALL_LISTS[i];
    EXPECT_EQ(entry.Country, t.country);
    // Comparing addresses shows that the entry views the table itself and not a copy with equal
    // contents.
    EXPECT_EQ(entry.Names.data(), t.list.data());
    EXPECT_EQ(entry.Names.size(), t.list.size());
    FakeUserNicks::List found = FakeUserNicks::GetList(t.country);
    EXPECT_EQ(found.data(), t.list.data());
    EXPECT_EQ(found.size(), t.size);
  }
}

TEST(FakeUserNicksTest, UnknownLanguageCodeHasNoTable) {
  // Codes are matched exactly, so case and a trailing blank count.
  for (std::string_view code : {"", "de", "EN", "en ", "english"}) {
    SCOPED_TRACE(std::string(code));
    EXPECT_TRUE(FakeUserNicks::GetList(code).empty());
  }
}

TEST(FakeUserNicksTest, DecoderUsedBelowRejectsMalformedUtf8) {
  EXPECT_TRUE(DecodeUtf8("Ёж 萌宝 Søren").has_value());
  // Nine bytes but three code points, so the size shows that sequences are combined.
  EXPECT_EQ(DecodeUtf8("佐々木")->size(), 3u);
  // Truncated, overlong (two and three bytes), surrogate, past U+10FFFF, stray continuation, 0xFF.
  for (std::string_view bad :
       {"\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "a\xFF"}) {
    EXPECT_FALSE(DecodeUtf8(bad).has_value()) << testing::PrintToString(std::string(bad));
  }
}

TEST(FakeUserNicksTest, EveryEntryIsNonEmptyValidUtf8InTheTablesScript) {
  for (const TableCase& t : Tables()) {
    SCOPED_TRACE(t.country);
    for (std::string_view name : t.list) {
      SCOPED_TRACE(std::string(name));
      ASSERT_FALSE(name.empty());
      std::optional<std::u32string> decoded = DecodeUtf8(name);
      ASSERT_TRUE(decoded.has_value());
      // Unary plus promotes the character to an integer, which the stream prints as a hex number.
      for (char32_t c : *decoded) EXPECT_TRUE(t.allowed(c)) << "code point U+" << std::hex << +c;
      // Stray blanks from editing would show on screen.
      EXPECT_NE(name.front(), ' ');
      EXPECT_NE(name.back(), ' ');
      EXPECT_EQ(name.find("  "), std::string_view::npos);
    }
  }
}

TEST(FakeUserNicksTest, NoTableRepeatsAName) {
  for (const TableCase& t : Tables()) {
    SCOPED_TRACE(t.country);
    // Views compare by content, so two equal names at different addresses still collide.
    std::set<std::string_view> seen;
    for (std::string_view name : t.list)
      EXPECT_TRUE(seen.insert(name).second) << "repeated: " << name;
  }
}

// The numeric suffix of a default name, or -1 when `name` is not one.
int DefaultNameNumber(const std::string& name) {
  // "Player" plus exactly four characters; the loop then insists on digits. "Player1000" gives
  // 1000, "Player10a0" gives -1.
  if (name.size() != 10 || name.rfind("Player", 0) != 0) return -1;
  int number = 0;
  for (size_t i = 6; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    number = number * 10 + (name[i] - '0');
  }
  return number;
}

TEST(FakeUserNicksTest, DefaultNameNumbersRunFrom1000To9998) {
  engine::Random::InitState(11);
  // Both start outside the possible range, so the first draw replaces them.
  int lowest = 10000;
  int highest = -1;
  for (int i = 0; i < 200000; ++i) {
    std::string name = FakeUserNicks::GetDefaultRandom();
    int number = DefaultNameNumber(name);
    ASSERT_GE(number, 1000) << name;
    ASSERT_LE(number, 9998) << name;
    lowest = std::min(lowest, number);
    highest = std::max(highest, number);
  }
  // With 200000 draws over 8999 values both ends turn up; 9999 never does.
  EXPECT_EQ(lowest, 1000);
  EXPECT_EQ(highest, 9998);
}

TEST(FakeUserNicksTest, RandomNickIsEnglishNineTimesInTen) {
  std::set<std::string_view> english(FakeUserNicks::EN_LIST.begin(), FakeUserNicks::EN_LIST.end());
  // If an English entry looked like a default name, the two counts below could not be told apart.
  for (std::string_view name : english) ASSERT_EQ(DefaultNameNumber(std::string(name)), -1) << name;

  engine::Random::InitState(12);
  constexpr int DRAWS = 100000;
  int fromTable = 0;
  int defaults = 0;
  std::set<std::string> distinctEnglish;
  for (int i = 0; i < DRAWS; ++i) {
    std::string name = FakeUserNicks::GetRandom();
    if (english.count(name)) {
      ++fromTable;
      distinctEnglish.insert(name);
    } else if (DefaultNameNumber(name) >= 1000) {
      ++defaults;
    } else {
      ADD_FAILURE() << "neither an English entry nor a default name: " << name;
    }
  }
  // The standard deviation of this share is about 0.001 for 100000 draws, so 0.01 leaves wide room
  // for chance.
  EXPECT_NEAR(fromTable / double(DRAWS), 0.9, 0.01);
  EXPECT_NEAR(defaults / double(DRAWS), 0.1, 0.01);
  // The whole table is in play, not a part of it.
  EXPECT_EQ(distinctEnglish.size(), FakeUserNicks::EN_LIST.size());
}

TEST(FakeUserNicksTest, RandomNicksRepeatAfterReseeding) {
  auto draw = [](std::uint64_t seed) {
    engine::Random::InitState(seed);
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) names.push_back(FakeUserNicks::GetRandom());
    return names;
  };
  std::vector<std::string> first = draw(2024);
  EXPECT_EQ(draw(2024), first);
  // Guards against a generator that ignores its seed, which the previous line alone would not
  // notice.
  EXPECT_NE(draw(2025), first);
}

}  // namespace
