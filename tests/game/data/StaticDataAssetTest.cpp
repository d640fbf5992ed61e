// The shipped "StaticData" asset: it loads cleanly and everything it names exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/managers/GameManager.h"
#include "engine/localization/Localization.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Resources.h"
#include "game/data/BoosterType.h"
#include "game/data/GameStaticDataContainer.h"
#include "support/LogCapture.h"

using core::ChestPartItemType;
using core::ChestStaticData;
using game::GameStaticDataContainer;
using game::SkinType;

namespace {

// The asset is loaded once for the whole suite and shared by its tests, so a test must only read
// it: a change would leak into the tests that run after it.
class ShippedStaticData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::Resources::SetRoot("");
    // An emptied cache makes the load below read the asset anew, so that its log lines appear
    // while the capture is active.
    engine::Resources::ClearCache();
    testsupport::LogCapture log;
    // Ownership moves to a raw static pointer, which TearDownTestSuite deletes. The container thus
    // goes away at the end of the suite and not during static destruction at program exit.
    data = GameStaticDataContainer::LoadAsset<GameStaticDataContainer>().release();
    // Copied because the capture ends with this function, while the first test looks at the lines
    // later.
    loadLines = new std::vector<std::string>(log.lines);
  }
  static void TearDownTestSuite() {
    delete data;
    delete loadLines;
  }

  static std::vector<SkinType> Categories() {
    return {SkinType::Skin, SkinType::TextSkin, SkinType::Bomb, SkinType::PetSkin, SkinType::TrailSkin};
  }
  static bool Has(const core::ResourceList& list, const std::string& ident) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r->Ident == ident; });
  }
  // Everything a bundle gives when opened, nested bundles included.
  static std::set<std::string> GivenIdents(const ChestStaticData& chest) {
    // Works by recursion: a part that is not a bundle adds its own Ident, a bundle adds what its
    // parts give. Bundles must not contain one another in a loop, since only parts of other types
    // end the recursion.
    std::set<std::string> idents;
    for (const core::ChestPartItem& part : chest.Items) {
      if (part.Type != ChestPartItemType::Chest) {
        idents.insert(part.Ident);
      } else if (auto nested = data->GetChestByIdent(part.Ident)) {
        std::set<std::string> inner = GivenIdents(*nested);
        idents.insert(inner.begin(), inner.end());
      }
    }
    return idents;
  }

  static inline GameStaticDataContainer* data = nullptr;
  static inline std::vector<std::string>* loadLines = nullptr;
};

TEST_F(ShippedStaticData, LoadsWithoutASingleLogLine) {
  // The first line is read only when the check fails, that is when there is at least one, so
  // indexing an empty list cannot happen.
  EXPECT_TRUE(loadLines->empty()) << (*loadLines)[0];
  EXPECT_FALSE(data->ResourcesStatic.empty());
}

TEST_F(ShippedStaticData, EveryBundlePartAndPriceNamesAnExistingRecord) {
  for (const auto& chest : data->ChestsStatic) {
    SCOPED_TRACE(chest->Ident);
    for (const core::ChestPartItem& part : chest->Items) {
      // Only resource and bundle parts name a record that can be looked up here; a part of another
      // type counts as existing.
      const bool exists = part.Type == ChestPartItemType::Resource ? data->GetResourceByIdent(part.Ident) != nullptr
                          : part.Type == ChestPartItemType::Chest  ? data->GetChestByIdent(part.Ident) != nullptr
                                                                   : true;
      EXPECT_TRUE(exists) << part.Ident;
      EXPECT_LE(part.MinAmount, part.MaxAmount);
    }
    for (const core::UserItemData& price : chest->Price) EXPECT_TRUE(data->GetResourceByIdent(price.Ident)) << price.Ident;
  }
}

TEST_F(ShippedStaticData, TwentyLevelsEachWithASkyThatExists) {
  // An assert, because the loop below would pass without checking anything if the list were empty.
  ASSERT_EQ(data->Levels.size(), 20u);
  for (const auto& level : data->Levels) {
    SCOPED_TRACE(level->Ident);
    EXPECT_EQ(level->Type, "Levels");
    ASSERT_FALSE(level->SkyboxMaterial.empty());
    EXPECT_TRUE(engine::Resources::Exists(level->SkyboxMaterial)) << level->SkyboxMaterial;
  }
  // Replaying past the end must have levels to draw from.
  EXPECT_TRUE(data->GetLevelByIndex(20));
  // The index may lie any distance past the end, not just one step, and must still give a level.
  EXPECT_TRUE(data->GetLevelByIndex(1000));
}

TEST_F(ShippedStaticData, EveryCategoryHasEightItemsAndACoinPrice) {
  const auto coins = data->GetResourceByIdent("Coins");
  ASSERT_TRUE(coins);
  // Declared outside the loop, so an Ident has to be unique across the five categories as well as
  // within one.
  std::set<std::string> seen;
  for (SkinType type : Categories()) {
    SCOPED_TRACE(game::ToString(type));
    const core::ResourceList& items = *data->ShopData.GetSkins(type);
    EXPECT_GE(items.size(), 8u);
    for (const auto& item : items) {
      EXPECT_EQ(item->Type, game::ToString(type));
      EXPECT_TRUE(seen.insert(item->Ident).second) << item->Ident << " in two categories";
    }
    auto price = data->ShopData.GetPriceChest(type);
    ASSERT_TRUE(price);
    // Exactly one price entry, because the next two lines look at the first one only; a second
    // currency would otherwise go unnoticed.
    ASSERT_EQ(price->Price.size(), 1u);
    EXPECT_EQ(price->Price[0].Ident, coins->Ident);
    EXPECT_GT(price->Price[0].Amount, 0);
    EXPECT_TRUE(price->Items.empty()) << "a price bundle only charges";
    // Passing true narrows the list to the items with a price, and that shorter list must still
    // hold eight.
    EXPECT_GE(data->ShopData.GetSkins(type, true)->size(), 8u) << "priced items";
  }
  EXPECT_GE(data->ShopData.RewardedSkins.size(), 3u);
  // Rewarded skins are a separate list, so each record is also checked to belong to a category.
  for (const auto& item : data->ShopData.RewardedSkins) EXPECT_TRUE(data->ShopData.GetType(item.get())) << item->Ident;
}

TEST_F(ShippedStaticData, EveryCharacterSkinHasItsOwnSoundConfiguration) {
  ASSERT_FALSE(data->SkinConfigs.empty());
  for (const auto& skin : data->ShopData.PlayerSkins) {
    // Looks for a configuration that lists this very resource handle; a different record with the
    // same Ident would not match.
    auto listed = std::find_if(data->SkinConfigs.begin(), data->SkinConfigs.end(), [&](const auto& config) {
      return std::find(config->Skins.begin(), config->Skins.end(), skin) != config->Skins.end();
    });
    EXPECT_NE(listed, data->SkinConfigs.end()) << skin->Ident << " only gets the fallback";
  }
  for (const auto& config : data->SkinConfigs) {
    // Sound indexes count from 1, so 0 is as wrong as 4.
    for (int i : config->SoundJumpIndexes) EXPECT_TRUE(i >= 1 && i <= 3) << config->Ident;
    for (int i : config->SoundFallIndexes) EXPECT_TRUE(i >= 1 && i <= 3) << config->Ident;
  }
}

TEST_F(ShippedStaticData, PlaceRewardsPayCoinsFirstWithPityBonuses) {
  const auto& rewards = data->GameParams.RatingRewards;
  // One bundle for each place: the bots plus the player. The list runs from the best place to the
  // last, which the falling amounts below rely on.
  ASSERT_EQ(rewards.size(), static_cast<size_t>(data->GameParams.BotsCount + 1));
  // Starts at 1,073,741,824, above the coin amounts expected, so that the first bundle passes the
  // strict comparison too.
  int previous = 1 << 30;
  for (const auto& chest : rewards) {
    SCOPED_TRACE(chest->Ident);
    ASSERT_FALSE(chest->Items.empty());
    // The result table shows the first part's minimum: it must be the fixed coin reward.
    const core::ChestPartItem& first = chest->Items.front();
    EXPECT_EQ(first.Ident, "Coins");
    EXPECT_TRUE(first.IsConstantReward());
    EXPECT_EQ(first.MinAmount, first.MaxAmount);
    EXPECT_LT(first.MinAmount, previous) << "a better place pays more";
    previous = first.MinAmount;
    // The flags gather over all random parts of a bundle, so the two words may stand in formulas
    // of different parts, but both must occur in the same bundle.
    bool tries = false, goods = false;
    for (const core::ChestPartItem* part : chest->RandomReward()) {
      tries |= part->WeightFormula.find("TRIES") != std::string::npos;
      goods |= part->WeightFormula.find("GOODS") != std::string::npos;
    }
    EXPECT_TRUE(tries && goods);
    EXPECT_TRUE(chest->Price.empty());
  }
}

TEST_F(ShippedStaticData, FirstStartGivesCoinsAndTheFirstSkinTextAndBombButNoPetOrTrail) {
  std::set<std::string> given;
  for (const auto& chest : data->BaseParams.UserFirstInitChests) {
    // Nested bundles are opened as well, so an item counts as given however deep it sits.
    std::set<std::string> idents = GivenIdents(*chest);
    given.insert(idents.begin(), idents.end());
    EXPECT_TRUE(chest->Price.empty());
    EXPECT_TRUE(chest->RandomReward().empty()) << "every player starts alike";
  }
  EXPECT_TRUE(given.count("Coins"));
  // The starting items are the first entries of their lists. Reordering a list in the asset
  // changes which item a new player must get.
  EXPECT_TRUE(given.count(data->ShopData.PlayerSkins.front()->Ident));
  EXPECT_TRUE(given.count(data->ShopData.PlayerTextSkins.front()->Ident));
  EXPECT_TRUE(given.count(data->ShopData.BombSkins.front()->Ident));
  for (const auto& pet : data->ShopData.PlayerPetSkins) EXPECT_FALSE(given.count(pet->Ident)) << pet->Ident;
  for (const auto& trail : data->ShopData.PlayerTrailSkins) EXPECT_FALSE(given.count(trail->Ident)) << trail->Ident;
  // A skin offered as a reward must not already be owned from the start.
  for (const auto& item : data->ShopData.RewardedSkins) EXPECT_FALSE(given.count(item->Ident)) << item->Ident;
}

TEST_F(ShippedStaticData, BoostersShopAndServiceSettingsAreFilledIn) {
  const auto& boosters = data->GameParams.Boosters;
  // The list is indexed by the BoosterType value, so its order is part of the contract: swapping
  // two entries in the asset would hand out the wrong booster.
  ASSERT_EQ(boosters.size(), 2u);
  EXPECT_EQ(boosters[static_cast<int>(game::BoosterType::Shield)]->Ident, "Shield");
  EXPECT_TRUE(boosters[static_cast<int>(game::BoosterType::Shield)]->Invisible);
  EXPECT_EQ(boosters[static_cast<int>(game::BoosterType::Speedup)]->Ident, "Speedup");
  EXPECT_GT(boosters[static_cast<int>(game::BoosterType::Speedup)]->SpeedDelta, 0.f);
  for (const auto& booster : boosters) {
    // NEVER is the answer that must not come back: each booster needs an attempt count at which it
    // starts to be shown.
    EXPECT_NE(data->GameParams.GetAttemptsToStartShowBooster(booster.get()), game::GameParamsStaticData::NEVER);
    EXPECT_FALSE(booster->CharacterEffect.empty());
  }
  EXPECT_GT(data->GameParams.MatchBoosterDuration, 0.f);
  EXPECT_GT(data->GameParams.RewardedBoosterDuration, 0.f);

  ASSERT_TRUE(data->ShopData.FreeMoneyChest);
  EXPECT_EQ(data->ShopData.FreeMoneyChest->Items.front().Ident, "Coins");
  ASSERT_TRUE(data->AdsParams.AdsDisablerResource);
  EXPECT_FALSE(data->AdsParams.MaxApplovin.SdkKey.empty());
  EXPECT_FALSE(data->AdsParams.MaxApplovin.InterstitialAdUnitId().empty());
  EXPECT_FALSE(data->AdsParams.MaxApplovin.RewardedAdUnitId().empty());
  EXPECT_FALSE(data->AdsParams.MaxApplovin.BannerAdUnitId().empty());
  EXPECT_GT(data->AdsParams.InterstitialInterval, 0u);
  EXPECT_FALSE(data->AnalyticsParams.Appsflyer.DevKey.empty());
  EXPECT_TRUE(data->PrivacyParams.Enabled);
  // rfind with position 0 can match only at the very start, so this is a prefix test: the address
  // has to begin with https.
  EXPECT_EQ(data->PrivacyParams.PrivacyPolicyURL.rfind("https://", 0), 0u);
  EXPECT_EQ(data->PrivacyParams.TermsOfServiceURL.rfind("https://", 0), 0u);
}

TEST_F(ShippedStaticData, EveryItemAndBoosterIsNamedAndDescribedInEnglishAndRussian) {
  // The translation tables are global. They are cleared here to drop what earlier tests loaded,
  // and again at the end so that nothing stays behind for later ones.
  engine::Localization::Clear();
  ASSERT_GE(engine::Localization::LoadDirectory(engine::Resources::Root() + "/Localization"), 2);
  // Resources and boosters are gathered through their common base, which supplies both keys. The
  // pointers are borrowed from the shared container.
  std::vector<const core::BaseStaticData*> records;
  for (const auto& r : data->ResourcesStatic) records.push_back(r.get());
  for (const auto& b : data->GameParams.Boosters) records.push_back(b.get());
  for (const char* language : {"en", "ru"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage(language));
    std::string text;
    EXPECT_TRUE(engine::Localization::GetTranslation("DefaultPlayerName", text));
    // Both languages go through the same records, so a text present in only one of them fails
    // under the other's trace.
    for (const core::BaseStaticData* record : records) {
      EXPECT_TRUE(engine::Localization::GetTranslation(record->NameKey(), text)) << record->NameKey();
      EXPECT_TRUE(engine::Localization::GetTranslation(record->DescriptionKey(), text)) << record->DescriptionKey();
    }
  }
  engine::Localization::SetCurrentLanguage("ru");
  EXPECT_EQ(data->GetResourceByIdent("Coins")->Name(), "Монеты");
  engine::Localization::Clear();
}

// The boot registers the container as its game type; core code asks for the base type.
TEST(StaticDataBoot, TheLoadedContainerAnswersForBothContainerTypes) {
  engine::World world;
  auto* registry = engine::GameObject::Create("GameManager")->AddComponent<core::GameManager>();
  // The registry takes ownership of the container, so this test loads one of its own instead of
  // passing in the suite's shared one.
  auto* registered = registry->AddManager(GameStaticDataContainer::LoadAsset<GameStaticDataContainer>());
  ASSERT_TRUE(registered);
  // Both lookups must give the same object, not merely an equal one, or core and game code would
  // work on different data.
  EXPECT_EQ(registry->GetManager<core::StaticDataContainer>(), registered);
  EXPECT_EQ(registry->GetManager<GameStaticDataContainer>(), registered);
  EXPECT_EQ(registered->Levels.size(), 20u);
}

}  // namespace
