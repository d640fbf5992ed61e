#include "game/data/FakeUserData.h"

#include "engine/math/Random.h"
#include "game/data/FakeUserNicks.h"

namespace game {

namespace {
constexpr float ENGLISH_OUTRIGHT_BELOW = 0.5f;
}  // namespace

FakeUserData FakeUserData::GetRandom() {
  // The draw order is fixed (language, coin, entry) so a reseeded generator replays the roster.
  const auto& lists = FakeUserNicks::ALL_LISTS;
  int languageIndex = engine::Random::Range(0, static_cast<int>(lists.size()));
  float coin = engine::Random::Range(0.f, 1.f);
  const FakeUserNicks::CountryList& list =
      coin < ENGLISH_OUTRIGHT_BELOW ? lists.front() : lists[static_cast<size_t>(languageIndex)];
  int entry = engine::Random::Range(0, static_cast<int>(list.Names.size()));
  return FakeUserData(std::string(list.Names[static_cast<size_t>(entry)]),
                      std::string(list.Country));
}

}  // namespace game
