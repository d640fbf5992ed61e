/*
 * Checks the per-chest record of openings and part draws, from first use to its stored JSON and
 * back. The fixture fixes the clock and counts change events, while two chests and two parts that
 * share an identifier serve as keys. Increases create entries on demand and raise the event;
 * queries and loading do neither. Damaged JSON is loaded as far as it can be, with the problems
 * returned as text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/data/dynamic/ChestsDataContainer.h"
#include "core/data/static/ChestStaticData.h"
#include "core/utils/TimeUtils.h"

namespace chestbooktest {

using core::ChestPartItem;
using core::ChestPartItemType;
using core::ChestsDataContainer;

class ChestBookTest : public ::testing::Test {
 protected:
  ChestBookTest() {
    // A fixed time makes LastUpdateTime an exact value, both in the queries and in the stored
    // text.
    core::TimeUtils::SetClock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'123)); });
    gems.Type = ChestPartItemType::Resource;
    gems.Ident = "gems";
    inner.Type = ChestPartItemType::Chest;
    inner.Ident = "gems";  // same identifier, other type: a counter of its own
    book.ChestsDataChangedEvent.Subscribe([this] { ++changes; });
  }
  ~ChestBookTest() override { core::TimeUtils::ResetClock(); }

  ChestsDataContainer book;
  core::ChestStaticData daily{"daily", "Chests"};
  core::ChestStaticData weekly{"weekly", "Chests"};
  ChestPartItem gems;
  ChestPartItem inner;
  int changes = 0;
};

TEST_F(ChestBookTest, QueriesAnswerZeroAndCreateNothingUntilTheFirstIncrease) {
  EXPECT_EQ(book.GetChestCounts(daily), 0);
  EXPECT_EQ(book.GetChestTries(daily), 0);
  EXPECT_EQ(book.GetChestLastUpdateTime(daily), 0u);
  EXPECT_EQ(book.GetChestPartCounts(daily, gems), 0);
  // The false argument asks for a lookup without creation, so a missing entry comes back as null.
  EXPECT_EQ(book.GetChestData(daily, false), nullptr);
  EXPECT_EQ(book.GetChestPartData(daily, gems, false), nullptr);
  EXPECT_TRUE(book.Chests().empty());
  EXPECT_EQ(changes, 0);
}

TEST_F(ChestBookTest, IncreasesKeepEntriesInOrderOfFirstUseAndRaiseTheEventEachTime) {
  // A part draw alone is enough to create the entry for weekly, which puts it ahead of daily.
  // Later increases find the existing entries, so the order stays.
  book.IncreaseChestPartCount(weekly, gems);
  book.IncreaseChest(daily);
  book.IncreaseChest(daily);
  book.IncreaseChestPartCount(weekly, inner);
  book.IncreaseChestPartCount(weekly, gems);

  ASSERT_EQ(book.Chests().size(), 2u);
  EXPECT_EQ(book.Chests()[0].Ident, "weekly");
  EXPECT_EQ(book.Chests()[1].Ident, "daily");
  EXPECT_EQ(book.GetChestTries(daily), 2);
  EXPECT_EQ(book.GetChestCounts(daily), 2);
  EXPECT_EQ(book.GetChestLastUpdateTime(daily), 1'700'000'123u);
  EXPECT_EQ(book.GetChestTries(weekly), 0);  // a draw is not an opening
  EXPECT_EQ(book.GetChestPartCounts(weekly, gems), 2);
  EXPECT_EQ(book.GetChestPartCounts(weekly, inner), 1);
  // The key joins the type name and the identifier, which keeps the two "gems" counters apart.
  EXPECT_EQ(ChestsDataContainer::GetChestPartDataIdent(gems), "Resource_gems");
  EXPECT_EQ(ChestsDataContainer::GetChestPartDataIdent(inner), "Chest_gems");
  EXPECT_EQ(changes, 5);
}

TEST_F(ChestBookTest, StoredFormUsesThePersistedNamesAndReadsBackTheSame) {
  book.IncreaseChest(daily);
  book.IncreaseChestPartCount(daily, gems);

  // The whole text is compared, so renaming or reordering a member breaks this test as it would
  // change the saved form.
  const std::string stored = book.ToJson().dump();
  EXPECT_EQ(stored,
            R"({"_chests":[{"Ident":"daily","Tries":1,"Count":1,"LastUpdateTime":1700000123,)"
            R"("partsCounts":[{"Ident":"Resource_gems","Count":1}]}]})");

  ChestsDataContainer loaded;
  int loadEvents = 0;
  loaded.ChestsDataChangedEvent.Subscribe([&] { ++loadEvents; });
  EXPECT_EQ(loaded.FromJson(nlohmann::json::parse(stored)), "");
  EXPECT_EQ(loaded.Chests(), book.Chests());
  EXPECT_EQ(loadEvents, 0);
}

TEST_F(ChestBookTest, BadStoredEntriesAreReportedAndTheRestIsKept) {
  // A wrong value falls back to 0 without harming its neighbours: Tries "many" and LastUpdateTime
  // -5 read as 0 while Count stays 3. The stray 7 and the text entry are skipped, so weekly
  // becomes the second chest.
  const auto json = nlohmann::json::parse(R"({"_chests":[
      {"Ident":"daily","Tries":"many","Count":3,"LastUpdateTime":-5,"partsCounts":[{"Ident":"Resource_gems","Count":2}, 7]},
      "not an entry",
      {"Ident":"weekly","Count":1}]})");

  const std::string errors = book.FromJson(json);

  EXPECT_NE(errors.find("chests._chests[0].Tries"), std::string::npos) << errors;
  EXPECT_NE(errors.find("LastUpdateTime"), std::string::npos) << errors;
  EXPECT_NE(errors.find("_chests[1]"), std::string::npos) << errors;
  ASSERT_EQ(book.Chests().size(), 2u);
  EXPECT_EQ(book.GetChestTries(daily), 0);
  EXPECT_EQ(book.GetChestCounts(daily), 3);
  EXPECT_EQ(book.GetChestLastUpdateTime(daily), 0u);
  EXPECT_EQ(book.GetChestPartCounts(daily, gems), 2);
  EXPECT_EQ(book.GetChestCounts(weekly), 1);
  // A top-level array instead of an object is reported as well.
  EXPECT_EQ(book.FromJson(nlohmann::json::parse("[1]")).empty(), false);
}

}  // namespace chestbooktest
