#pragma once
#include <string>
#include <utility>

namespace game {

// One invented player identity shown above a bot: a name and the language code of its table.
// Never stored or sent anywhere.
class FakeUserData {
 public:
  FakeUserData(std::string name, std::string country)
      : _name(std::move(name)), _country(std::move(country)) {}

  const std::string& Name() const { return _name; }
  const std::string& Country() const { return _country; }

  // Half of the identities are English outright, the other half pick a language uniformly, so
  // 60 % are English and 10 % each of the other four. Three draws from the shared generator, so a
  // reseed replays the same names.
  static FakeUserData GetRandom();

 private:
  std::string _name;
  std::string _country;
};

}  // namespace game
