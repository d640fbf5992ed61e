/*
 * Checks how the game's static data is read from JSON into typed records, and what happens when
 * the asset is damaged. The first tests build records directly and look at defaults, derived paths
 * and translated names. The load tests pass JSON through Load(), which fills a fresh container and
 * returns the captured log lines, so both the data and the messages can be checked. The last test
 * goes through the asset file instead. Localization and Resources are static state, so the tests
 * that use them clear them afterwards.
 */
#include "core/data/static/StaticDataContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/localization/Localization.h"
#include "engine/platform/TempDir.h"
#include "engine/scene/Resources.h"
#include "support/LogCapture.h"

using core::ChestStaticData;
using core::ResourceStaticData;
using core::StaticDataContainer;
using nlohmann::json;

namespace {

TEST(StaticDataRecords, FreshRecordsHoldTheirDefaults) {
  StaticDataContainer data;
  EXPECT_EQ(data.BaseParams.Credits, "");
  EXPECT_TRUE(data.BaseParams.UserFirstInitChests.empty());
  EXPECT_FLOAT_EQ(data.PreloaderParams.WaitingTime, 10.f);
  EXPECT_TRUE(data.PrivacyParams.Enabled);
  EXPECT_EQ(data.AdsParams.MaxApplovin.BannerBackgroundColor, engine::Color(1, 1, 1, 1));
  // With no resource configured the reference stays null, so code that uses it has to allow for
  // that.
  EXPECT_EQ(data.AdsParams.AdsDisablerResource, nullptr);

  ChestStaticData chest;
  EXPECT_FLOAT_EQ(chest.PeriodForCollect, 0.f);
  EXPECT_TRUE(chest.Price.empty());
  core::ChestPartItem part;
  EXPECT_EQ(part.Type, core::ChestPartItemType::Resource);
  EXPECT_EQ(part.MinAmount, 1);
  EXPECT_EQ(part.MaxAmount, 1);
  EXPECT_EQ(part.WeightFormula, "0");
  // A fresh part counts as a constant reward, its formula being "0"; in
  // ReferencesShareTheRecordsOfTheLists a part with "TRIES+1" lands in the random rewards instead.
  EXPECT_TRUE(part.IsConstantReward());
}

TEST(StaticDataRecords, AndroidAccessorsAnswerTheAndroidValues) {
  core::MaxApplovinParamsStaticData ads;
  ads.AndroidRewardedAdUnitId = "android";
  ads.IosRewardedAdUnitId = "ios";
  EXPECT_EQ(ads.RewardedAdUnitId(), "android");
  core::AppsflyerParamsStaticData appsflyer;
  // Just the iOS flag is set, so a false answer shows that the accessor does not read it. The ad
  // unit above has both values set for the same reason.
  appsflyer.IosWaitForAdsInitialization = true;
  EXPECT_FALSE(appsflyer.WaitForAdsInitialization());
}

// The record is held through its base type, so the folder chosen by a resource or chest has to
// hold when the path methods are called on the base.
struct PathCase {
  std::shared_ptr<core::BaseStaticData> record;
  const char* path;
  const char* icon;
  const char* nameKey;
  const char* descriptionKey;
};

TEST(StaticDataRecords, PathsAndKeysFollowTheSubFolder) {
  // A plain record takes its folder from its Type, so "Levels" gives Prefabs/Levels/L1. A chest
  // uses "Chests" even with the Type "Gift". The same folder starts the translation keys.
  const std::vector<PathCase> cases = {
      // A resource lives under "Resources" whatever its Type says.
      {std::make_shared<ResourceStaticData>("coins", "Currency"), "Prefabs/Resources/coins", "Icons/Resources/coins",
       "Resources.coins.Name", "Resources.coins.Description"},
      {std::make_shared<core::BaseStaticData>("L1", "Levels"), "Prefabs/Levels/L1", "Icons/Levels/L1", "Levels.L1.Name",
       "Levels.L1.Description"},
      {std::make_shared<ChestStaticData>("Daily", "Gift"), "Prefabs/Chests/Daily", "Icons/Chests/Daily",
       "Chests.Daily.Name", "Chests.Daily.Description"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(c.record->Path(), c.path);
    EXPECT_EQ(c.record->IconPath(), c.icon);
    EXPECT_EQ(c.record->NameKey(), c.nameKey);
    EXPECT_EQ(c.record->DescriptionKey(), c.descriptionKey);
  }
}

TEST(StaticDataRecords, NameAndDescriptionAreTranslatedAndFallBackToTheKey) {
  // Languages are static state, so leftovers of an earlier test are cleared before the single term
  // is added.
  engine::Localization::Clear();
  engine::Localization::AddLanguage(
      json{{"code", "ru"}, {"language", "Russian"}, {"terms", {{"Resources.coins.Name", "Монеты"}}}}, "ru");
  engine::Localization::SetCurrentLanguage("ru");
  ResourceStaticData coins("coins", "Currency");
  EXPECT_EQ(coins.Name(), "Монеты");
  // The added language has a term for the name but none for the description, so the key itself
  // comes back.
  EXPECT_EQ(coins.Description(), "Resources.coins.Description");
  engine::Localization::Clear();
}

class StaticDataLoadTest : public ::testing::Test {
 protected:
  // Loads `asset` into a fresh container and keeps the log lines.
  std::vector<std::string> Load(const json& asset) {
    // A new container for each load keeps records and defaults from an earlier case out of the
    // next one.
    data = std::make_unique<StaticDataContainer>();
    // The capture has to exist before the load starts, or lines logged during it would be missed.
    // The return below copies the lines out before the capture is destroyed.
    testsupport::LogCapture log;
    ok = data->LoadFromJson(asset);
    return log.lines;
  }

  // A valid list that the assets below include so that references to "coins" and "gems" resolve
  // and add no log lines of their own.
  static json Resources() {
    return json::array({{{"Ident", "coins"}, {"Type", "Currency"}}, {{"Ident", "gems"}, {"Type", "Currency"}},
                        {{"Ident", "Skin_A"}, {"Type", "Skin"}}});
  }

  // Null until Load() has run; afterwards it holds the container of the latest load.
  std::unique_ptr<StaticDataContainer> data;
  bool ok = false;
};

TEST_F(StaticDataLoadTest, LookupsAreExactAndAnswerNoneForUnknownIdents) {
  json asset = {{"ResourcesStatic", Resources()},
                {"ChestsStatic",
                 json::array({{{"Ident", "Place_1"}, {"Type", "Rating"}},
                              {{"Ident", "Gift"}, {"Type", "Free"}},
                              {{"Ident", "Place_2"}, {"Type", "Rating"}}})}};
  // The asset has no parameter blocks at all, and that is not a problem: a missing block logs
  // nothing.
  EXPECT_TRUE(Load(asset).empty());
  ASSERT_TRUE(data->GetResourceByIdent("coins"));
  EXPECT_EQ(data->GetResourceByIdent("coins")->Type, "Currency");
  // Matching is case-sensitive, and an unknown or empty identifier gives null rather than a
  // default record.
  EXPECT_EQ(data->GetResourceByIdent("Coins"), nullptr);
  EXPECT_EQ(data->GetResourceByIdent(""), nullptr);
  // Comparing the pointers shows that the lookup returns the record in the list, not an equal
  // copy.
  EXPECT_EQ(data->GetChestByIdent("Gift"), data->ChestsStatic[1]);
  EXPECT_EQ(data->GetChestByIdent("gift"), nullptr);

  auto byPostfix = data->GetChestsByIdentPostfix("_2");
  ASSERT_EQ(byPostfix.size(), 1u);
  EXPECT_EQ(byPostfix[0]->Ident, "Place_2");
  // Matches keep the order of the list: Place_1 and Place_2 come back in turn, with Gift between
  // them passed over.
  auto byType = data->GetChestsByType("Rating");
  ASSERT_EQ(byType.size(), 2u);
  EXPECT_EQ(byType[0]->Ident, "Place_1");
  EXPECT_EQ(byType[1]->Ident, "Place_2");
  EXPECT_TRUE(data->GetChestsByType("rating").empty());
}

TEST_F(StaticDataLoadTest, ReferencesShareTheRecordsOfTheLists) {
  json asset = {{"ResourcesStatic", Resources()},
                {"ChestsStatic", json::array({{{"Ident", "Start"},
                                               {"Type", "FirstInit"},
                                               {"Price", json::array({{{"Type", 0}, {"Ident", "gems"}, {"Amount", 5}}})},
                                               {"Items", json::array({{{"Ident", "coins"}, {"MinAmount", 10},
                                                                       {"MaxAmount", 20}, {"WeightFormula", "0"}},
                                                                      {{"Ident", "gems"}, {"WeightFormula", "TRIES+1"}}})}}})},
                {"BaseParams", {{"UserFirstInitChests", {"Start"}}}},
                {"AdsParams", {{"AdsDisablerResource", "gems"}, {"MaxApplovin", {{"BannerBackgroundColor", "#000000"}}}}}};
  EXPECT_TRUE(Load(asset).empty());
  ASSERT_EQ(data->BaseParams.UserFirstInitChests.size(), 1u);
  const ChestStaticData& start = *data->BaseParams.UserFirstInitChests[0];
  // Equal addresses prove that the parameter block and the list share one chest, so a change
  // through one is seen through the other.
  EXPECT_EQ(&start, data->GetChestByIdent("Start").get());
  EXPECT_EQ(data->AdsParams.AdsDisablerResource, data->GetResourceByIdent("gems"));
  // A colour without an alpha part is read as fully opaque.
  EXPECT_EQ(data->AdsParams.MaxApplovin.BannerBackgroundColor, engine::Color(0, 0, 0, 1));
  ASSERT_EQ(start.Price.size(), 1u);
  // The number 0 in the price's Type stands for Resource.
  EXPECT_EQ(start.Price[0], core::UserItemData(core::ChestPartItemType::Resource, "gems", 5));
  ASSERT_EQ(start.ConstantReward().size(), 1u);
  // The text joins MinAmount 10 and MaxAmount 20. This part is constant because its formula is
  // "0", while "TRIES+1" sends gems to the random rewards.
  EXPECT_EQ(start.ConstantReward()[0]->StringAmount(), "10-20");
  ASSERT_EQ(start.RandomReward().size(), 1u);
  EXPECT_EQ(start.RandomReward()[0]->Ident, "gems");
}

struct BadMemberCase {
  const char* name;
  json asset;
  const char* line;  // the one expected log line, whole
};

// Every case has exactly one problem; the rest of the asset must still load.
TEST_F(StaticDataLoadTest, EachBadMemberIsOneLineNamingTheFileAndMember) {
  // The first part is valid, so the part added by withChest sits at index 1, which is why the
  // expected lines say Items[1].
  const json chestWithPart = {{"Ident", "Box"}, {"Items", json::array({{{"Ident", "coins"}, {"WeightFormula", "0"}}})}};
  // Works on a copy of the chest, so the cases do not add to each other's parts. The resource list
  // goes along, otherwise "coins" would be a second problem in the same asset.
  auto withChest = [&](json part) {
    json chest = chestWithPart;
    chest["Items"].push_back(std::move(part));
    return json{{"ResourcesStatic", Resources()}, {"ChestsStatic", json::array({chest})}};
  };
  // A line gives the path to the member, with the list index and, for a chest, its identifier:
  // ChestsStatic[0](Box). A duplicate is reported at its second use, index 1. When a reference or
  // resource is unknown, the line quotes the identifier.
  const std::vector<BadMemberCase> cases = {
      {"wrong type", {{"ResourcesStatic", Resources()}, {"PreloaderParams", {{"WaitingTime", "ten"}}}},
       "StaticData: PreloaderParams.WaitingTime: expected a number"},
      {"block not an object", {{"ResourcesStatic", Resources()}, {"PrivacyParams", true}},
       "StaticData: PrivacyParams: expected an object"},
      {"list not an array", {{"ResourcesStatic", Resources()}, {"ChestsStatic", 3}},
       "StaticData: ChestsStatic: expected an array"},
      {"list entry not an object", {{"ResourcesStatic", {{{"Ident", "coins"}}, 7}}},
       "StaticData: ResourcesStatic[1]: expected an object"},
      {"unknown reference", {{"ResourcesStatic", Resources()}, {"AdsParams", {{"AdsDisablerResource", "NoAds"}}}},
       "StaticData: AdsParams.AdsDisablerResource: unknown identifier \"NoAds\""},
      {"unknown bundle in a list", {{"ResourcesStatic", Resources()}, {"BaseParams", {{"UserFirstInitChests", {"Nope"}}}}},
       "StaticData: BaseParams.UserFirstInitChests[0]: unknown identifier \"Nope\""},
      {"part type out of range", withChest({{"Type", 7}, {"Ident", "coins"}}),
       "StaticData: ChestsStatic[0](Box).Items[1].Type: expected a number from 0 to 2"},
      {"amount not whole", withChest({{"Ident", "coins"}, {"MinAmount", 1.5}}),
       "StaticData: ChestsStatic[0](Box).Items[1].MinAmount: expected a whole number"},
      {"part of an unknown resource", withChest({{"Ident", "diamonds"}}),
       "StaticData: ChestsStatic[0](Box).Items[1]: unknown resource \"diamonds\""},
      {"malformed formula", withChest({{"Ident", "gems"}, {"WeightFormula", "max(2,TRIES"}}),
       "StaticData: ChestsStatic[0](Box).Items[1].WeightFormula: \"max(2,TRIES\": Bracket not closed!"},
      {"duplicate identifier", {{"ResourcesStatic", {{{"Ident", "coins"}}, {{"Ident", "coins"}}}}},
       "StaticData: ResourcesStatic[1]: Ident \"coins\" is used twice"},
      {"asset not an object", json::array(), "StaticData: the asset is not a JSON object"},
  };
  for (const BadMemberCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = Load(c.asset);
    // A single problem is enough to make the load return false, even though the rest of the data
    // is kept.
    EXPECT_FALSE(ok);
    // The count is asserted before lines[0] is read, and the message tests for an empty list
    // first, so a case without log lines fails cleanly.
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0]);
    EXPECT_EQ(lines[0], c.line);
  }
}

// Opening either chest would expand the other for ever.
TEST_F(StaticDataLoadTest, NestedChestsThatLoopAreReportedForEachChestOfTheLoop) {
  // A holds B and B holds A, so both are reported. C leads into that loop but is not part of it
  // and gets no line; a search that stopped just on meeting its own start would not end for C. A
  // also refers to a chest later in the list, which is accepted.
  json asset = {{"ChestsStatic", json::array()}};
  asset["ChestsStatic"].push_back({{"Ident", "A"}, {"Items", {{{"Type", 1}, {"Ident", "B"}}}}});
  asset["ChestsStatic"].push_back({{"Ident", "B"}, {"Items", {{{"Type", 1}, {"Ident", "A"}}}}});
  asset["ChestsStatic"].push_back({{"Ident", "C"}, {"Items", {{{"Type", 1}, {"Ident", "A"}}}}});
  std::vector<std::string> lines = Load(asset);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "StaticData: ChestsStatic[0](A): the chest contains itself through nested chests");
  EXPECT_EQ(lines[1], "StaticData: ChestsStatic[1](B): the chest contains itself through nested chests");
}

TEST_F(StaticDataLoadTest, AWrongMemberKeepsItsDefaultAndTheRestLoads) {
  json asset = {{"ResourcesStatic", Resources()},
                {"PreloaderParams", {{"WaitingTime", "ten"}}},
                {"PrivacyParams", {{"Enabled", "no"}, {"PrivacyPolicyURL", "https://hotfuse.example/privacy"}}},
                {"ChestsStatic", {{{"Ident", "Gift"}, {"PeriodForCollect", 60}}, "oops", {{"Ident", "Place"}}}}};
  // The three lines come from the text "ten", the text "no" and the entry "oops".
  EXPECT_EQ(Load(asset).size(), 3u);
  EXPECT_FLOAT_EQ(data->PreloaderParams.WaitingTime, 10.f);
  EXPECT_TRUE(data->PrivacyParams.Enabled);
  EXPECT_EQ(data->PrivacyParams.PrivacyPolicyURL, "https://hotfuse.example/privacy");
  // The bad entry is dropped rather than kept as an empty record, so Place moves up from index 2
  // in the asset to index 1.
  ASSERT_EQ(data->ChestsStatic.size(), 2u);
  EXPECT_FLOAT_EQ(data->ChestsStatic[0]->PeriodForCollect, 60.f);
  EXPECT_EQ(data->ChestsStatic[1]->Ident, "Place");
  EXPECT_EQ(data->ResourcesStatic.size(), 3u);
}

TEST(StaticDataAsset, AMissingOrMalformedAssetIsOneLineAndLeavesTheDefaults) {
  testutil::TempDir dir;
  // Root and cache are static, so both are set before loading; a cached asset from an earlier test
  // could otherwise answer.
  engine::Resources::SetRoot(dir.path());
  engine::Resources::ClearCache();
  {
    testsupport::LogCapture log;
    auto data = StaticDataContainer::LoadAsset<StaticDataContainer>();
    // A missing file still yields a container, so callers get the defaults instead of null.
    ASSERT_TRUE(data);
    ASSERT_EQ(log.lines.size(), 1u);
    // rfind with position 0 tests for a prefix, since the rest of the line depends on the
    // temporary directory.
    EXPECT_EQ(log.lines[0].rfind("StaticData: file not found at ", 0), 0u) << log.lines[0];
    EXPECT_FLOAT_EQ(data->PreloaderParams.WaitingTime, 10.f);
  }
  // The comma after 4 makes the second line invalid. The cache is not cleared between the two
  // loads, so this test also needs the earlier miss not to be remembered.
  testutil::WriteFile(dir.File("StaticData.json"), "{\n  \"PreloaderParams\": {\"WaitingTime\": 4,}\n}\n");
  {
    testsupport::LogCapture log;
    auto data = StaticDataContainer::LoadAsset<StaticDataContainer>();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("StaticData: malformed JSON at line 2", 0), 0u) << log.lines[0];
    // The value 4 stands before the error but is not taken over: a malformed file changes nothing.
    EXPECT_FLOAT_EQ(data->PreloaderParams.WaitingTime, 10.f);
  }
  // Puts root and cache back so that later tests do not read from this test's directory.
  engine::Resources::SetRoot("");
  engine::Resources::ClearCache();
}

}  // namespace
