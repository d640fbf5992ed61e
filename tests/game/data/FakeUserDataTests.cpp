/*
 * Checks how FakeUserData::GetRandom turns draws from the shared engine::Random generator into a
 * name and a country. The expected result is found by seeding the generator and repeating the
 * draws by hand in the same order, then seeding again and calling GetRandom. A change in the
 * number or order of its draws would therefore break these tests. A long seeded run checks the
 * country shares, and a replay checks that one seed gives one roster.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "game/data/FakeUserData.h"
#include "game/data/FakeUserNicks.h"

namespace {

using game::FakeUserData;
using game::FakeUserNicks;

bool InTable(const FakeUserData& identity) {
  FakeUserNicks::List list = FakeUserNicks::GetList(identity.Country());
  return std::find(list.begin(), list.end(), identity.Name()) != list.end();
}

// The first two draws of an identity (language index, then coin) for the generator as seeded.
struct LeadingDraws {
  int languageIndex;
  bool coinBelowHalf;
};
// Leaves the generator just after the second draw, so a caller can go on with the third, but must
// seed again before calling GetRandom for the same identity.
LeadingDraws PeekLeadingDraws(std::uint64_t seed) {
  engine::Random::InitState(seed);
  int languageIndex = engine::Random::Range(0, 5);
  float coin = engine::Random::Range(0.f, 1.f);
  return {languageIndex, coin < 0.5f};
}

TEST(FakeUserDataTest, TableFollowsCoinAndLanguageDraws) {
  // A coin below one half means English whatever the language draw; otherwise the language draw
  // picks the table in the fixed order en, ru, uk, zh, ja.
  struct Case {
    bool coinBelowHalf;
    int languageIndex;
    const char* country;
  };
  const Case cases[] = {
      {true, 0, "en"},  {true, 1, "en"},  {true, 2, "en"},  {true, 3, "en"},  {true, 4, "en"},
      {false, 0, "en"}, {false, 1, "ru"}, {false, 2, "uk"}, {false, 3, "zh"}, {false, 4, "ja"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "coin below half " << c.coinBelowHalf << ", language "
                                    << c.languageIndex);
    // Find a few seeds whose leading draws fall into this case.
    int checked = 0;
    // A case has a chance of 1/2 * 1/5 = 1/10, so 10000 seeds should hold far more than five
    // matches. The check on the count after the loop keeps a case from passing untested.
    for (std::uint64_t seed = 0; seed < 10000 && checked < 5; ++seed) {
      LeadingDraws d = PeekLeadingDraws(seed);
      if (d.coinBelowHalf != c.coinBelowHalf || d.languageIndex != c.languageIndex) continue;
      engine::Random::InitState(seed);
      FakeUserData identity = FakeUserData::GetRandom();
      EXPECT_EQ(identity.Country(), c.country) << "seed " << seed;
      EXPECT_TRUE(InTable(identity)) << identity.Name();
      ++checked;
    }
    EXPECT_EQ(checked, 5);
  }
}

TEST(FakeUserDataTest, NameIsTheThirdDrawAndNothingMoreIsDrawn) {
  for (std::uint64_t seed = 0; seed < 300; ++seed) {
    SCOPED_TRACE(seed);
    LeadingDraws d = PeekLeadingDraws(seed);
    const auto& entry = FakeUserNicks::ALL_LISTS[d.coinBelowHalf ? 0 : size_t(d.languageIndex)];
    int index = engine::Random::Range(0, static_cast<int>(entry.Names.size()));
    // The value that follows the name draw serves as a fingerprint of the generator's state: one
    // draw more or less inside GetRandom would shift the sequence and show up in the last
    // comparison.
    std::uint32_t after = engine::Random::NextUInt();

    engine::Random::InitState(seed);
    FakeUserData identity = FakeUserData::GetRandom();
    EXPECT_EQ(identity.Name(), entry.Names[size_t(index)]);
    EXPECT_EQ(identity.Country(), entry.Country);
    EXPECT_EQ(engine::Random::NextUInt(), after);
  }
}

TEST(FakeUserDataTest, SixInTenNamesAreEnglishAndOneInTenEachOther) {
  // English gets 0.5 from the coin plus 0.5 * 0.2 from the language draw, 0.6 in all; each other
  // language gets 0.5 * 0.2 = 0.1.
  const std::map<std::string, double> expectedShare = {
      {"en", 0.6}, {"ru", 0.1}, {"uk", 0.1}, {"zh", 0.1}, {"ja", 0.1},
  };
  engine::Random::InitState(7);
  constexpr int DRAWS = 200000;
  std::map<std::string, int> counts;
  std::map<std::string, std::set<std::string>> distinct;
  for (int i = 0; i < DRAWS; ++i) {
    FakeUserData identity = FakeUserData::GetRandom();
    ASSERT_TRUE(InTable(identity)) << identity.Country() << ": " << identity.Name();
    ++counts[identity.Country()];
    distinct[identity.Country()].insert(identity.Name());
  }
  // Must come before the loop, since counts[country] inserts a country that is missing and would
  // hide a wrong number of them.
  EXPECT_EQ(counts.size(), expectedShare.size());
  for (const auto& [country, share] : expectedShare) {
    SCOPED_TRACE(country);
    EXPECT_NEAR(counts[country] / double(DRAWS), share, 0.01);
    // Every entry of every table gets drawn.
    EXPECT_EQ(distinct[country].size(), FakeUserNicks::GetList(country).size());
  }
}

TEST(FakeUserDataTest, ReseedingReplaysTheSameIdentities) {
  auto roster = [](std::uint64_t seed) {
    engine::Random::InitState(seed);
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 0; i < 50; ++i) {
      FakeUserData identity = FakeUserData::GetRandom();
      out.emplace_back(identity.Name(), identity.Country());
      // Other game code draws from the same generator between names.
      engine::Random::Range(0.1f, 0.3f);
    }
    return out;
  };
  auto first = roster(31337);
  EXPECT_EQ(roster(31337), first);
  EXPECT_NE(roster(31338), first);
}

}  // namespace
