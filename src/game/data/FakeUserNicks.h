#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace game {

// The built-in name tables bots pick their invented player names from, one table per language.
// Entries are shown exactly as written: case, punctuation and emoticons are part of the name.
class FakeUserNicks {
 public:
  using List = std::span<const std::string_view>;

  // One table of ALL_LISTS: its language code and its names.
  struct CountryList {
    std::string_view Country;
    List Names;
  };

  static const List RU_LIST;  // Russian nicknames
  static const List UK_LIST;  // Ukrainian first names
  static const List EN_LIST;  // Latin-script nicknames
  static const List ZH_LIST;  // Chinese nicknames
  static const List JA_LIST;  // Japanese family names

  // Language code -> table in a fixed order; the first entry ("en") is the favoured one.
  static const std::array<CountryList, 5> ALL_LISTS;

  FakeUserNicks() = delete;

  // The table of a language code; empty for a code we have no table for.
  static List GetList(std::string_view country);

  // An English nickname, or (one time in ten) a numbered default name. Uses the shared generator.
  static std::string GetRandom();

  // "Player" followed by a number from 1000 to 9998. Uses the shared generator.
  static std::string GetDefaultRandom();
};

}  // namespace game
