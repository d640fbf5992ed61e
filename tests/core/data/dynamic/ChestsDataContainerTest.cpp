/*
 * Exercises the counters kept for chests and their parts through increases, queries and a JSON
 * round trip. The increases create entries and raise the change event, whereas queries leave the
 * container untouched. Saving gives an exact text, and loading it restores equal entries silently.
 * When stored entries are damaged, the readable members survive and FromJson returns the problems
 * with their paths.
 */
#include "core/data/dynamic/ChestsDataContainer.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/data/static/ChestPartItem.h"
#include "core/data/static/ChestStaticData.h"
#include "core/utils/TimeUtils.h"

namespace {

using core::ChestPartItemType;

class ChestsDataContainerTest : public ::testing::Test {
 protected:
  ChestsDataContainerTest() {
    // With the time fixed, an opening gives a LastUpdateTime known in advance.
    core::TimeUtils::SetClock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)); });
    chests.ChestsDataChangedEvent.Subscribe([this] { ++events; });
    // The type is left at its default, Resource, which gives the key "Resource_coins" further
    // down.
    coinsPart.Ident = "coins";
    nestedPart.Type = ChestPartItemType::Chest;
    nestedPart.Ident = "coins";
  }
  ~ChestsDataContainerTest() override { core::TimeUtils::ResetClock(); }

  core::ChestsDataContainer chests;
  core::ChestStaticData daily{"daily", "Reward"};
  core::ChestStaticData weekly{"weekly", "Reward"};
  core::ChestPartItem coinsPart;
  core::ChestPartItem nestedPart;
  int events = 0;
};

TEST_F(ChestsDataContainerTest, QueriesOfAnUnusedChestAnswerZeroAndCreateNothing) {
  EXPECT_EQ(chests.GetChestCounts(daily), 0);
  EXPECT_EQ(chests.GetChestTries(daily), 0);
  EXPECT_EQ(chests.GetChestLastUpdateTime(daily), 0u);
  EXPECT_EQ(chests.GetChestPartCounts(daily, coinsPart), 0);
  // Passing false looks the entry up without adding it, so null is the answer and the list stays
  // empty.
  EXPECT_EQ(chests.GetChestData(daily, false), nullptr);
  EXPECT_EQ(chests.GetChestPartData(daily, coinsPart, false), nullptr);
  EXPECT_TRUE(chests.Chests().empty());
  EXPECT_EQ(events, 0);
}

TEST_F(ChestsDataContainerTest, OpeningsAndDrawsCountPerChestAndPart) {
  chests.IncreaseChest(daily);
  chests.IncreaseChest(daily);
  chests.IncreaseChestPartCount(daily, coinsPart);
  chests.IncreaseChestPartCount(weekly, nestedPart);
  chests.IncreaseChestPartCount(weekly, nestedPart);
  // One event for each of the five increases: creating an entry along the way raises no extra one.
  EXPECT_EQ(events, 5);

  EXPECT_EQ(chests.GetChestTries(daily), 2);
  EXPECT_EQ(chests.GetChestCounts(daily), 2);
  EXPECT_EQ(chests.GetChestLastUpdateTime(daily), 1'700'000'000u);
  EXPECT_EQ(chests.GetChestPartCounts(daily, coinsPart), 1);
  // Same identifier, other type: a counter of its own.
  EXPECT_EQ(chests.GetChestPartCounts(daily, nestedPart), 0);
  EXPECT_EQ(chests.GetChestPartCounts(weekly, nestedPart), 2);
  // A nested chest's draws do not count as openings.
  EXPECT_EQ(chests.GetChestCounts(weekly), 0);
  // The update time belongs to openings, so a chest with draws alone still shows 0.
  EXPECT_EQ(chests.GetChestLastUpdateTime(weekly), 0u);

  ASSERT_EQ(chests.Chests().size(), 2u);
  EXPECT_EQ(chests.Chests()[0].Ident, "daily");
  EXPECT_EQ(chests.Chests()[0].partsCounts[0].Ident, "Resource_coins");
  EXPECT_EQ(chests.Chests()[1].partsCounts[0].Ident, "Chest_coins");
}

TEST_F(ChestsDataContainerTest, StoredFormRoundTripsWithExactMembers) {
  chests.IncreaseChest(daily);
  chests.IncreaseChestPartCount(daily, coinsPart);
  const std::string text = chests.ToJson().dump();
  // Member names, their order and the lack of spaces are all part of the comparison, because saved
  // data depends on the names.
  EXPECT_EQ(text,
            R"({"_chests":[{"Ident":"daily","Tries":1,"Count":1,"LastUpdateTime":1700000000,)"
            R"("partsCounts":[{"Ident":"Resource_coins","Count":1}]}]})");

  core::ChestsDataContainer loaded;
  int loadedEvents = 0;
  loaded.ChestsDataChangedEvent.Subscribe([&] { ++loadedEvents; });
  EXPECT_EQ(loaded.FromJson(nlohmann::json::parse(text)), "");
  EXPECT_EQ(loaded.Chests(), chests.Chests());
  // Loading replaces the content without raising the change event.
  EXPECT_EQ(loadedEvents, 0);
}

TEST_F(ChestsDataContainerTest, BadEntriesAreReportedAndTheRestLoads) {
  const auto json = nlohmann::json::parse(R"({"_chests": [
      {"Ident": "daily", "Tries": "three", "Count": 3, "partsCounts": [{"Ident": "Resource_coins", "Count": 2}, 1]},
      null,
      {"Ident": "weekly", "LastUpdateTime": -5}
  ]})");
  const std::string problems = chests.FromJson(json);
  // The null entry is skipped, leaving daily and weekly.
  ASSERT_EQ(chests.Chests().size(), 2u);
  EXPECT_EQ(chests.GetChestCounts(daily), 3);
  EXPECT_EQ(chests.GetChestTries(daily), 0);
  // The stray 1 in partsCounts is dropped, while the valid counter beside it keeps its 2.
  EXPECT_EQ(chests.GetChestPartCounts(daily, coinsPart), 2);
  // A negative time cannot be held in the unsigned field and is read as 0.
  EXPECT_EQ(chests.GetChestLastUpdateTime(weekly), 0u);
  EXPECT_NE(problems.find("chests._chests[0](daily).Tries"), std::string::npos) << problems;
  EXPECT_NE(problems.find("chests._chests[0](daily).partsCounts[1]"), std::string::npos) << problems;
  EXPECT_NE(problems.find("chests._chests[1]: expected an object"), std::string::npos) << problems;
  // Paths use the index in the stored array, so weekly is reported as [2] although it ends up
  // second in the loaded list.
  EXPECT_NE(problems.find("chests._chests[2](weekly).LastUpdateTime"), std::string::npos) << problems;
}

}  // namespace
