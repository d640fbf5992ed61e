// The player's records in the preference store: first and second start, the debounced flush,
// stored records of every shape, and restarts of the whole registry.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/data/static/ChestStaticData.h"
#include "core/data/static/ResourceStaticData.h"
#include "core/data/static/StaticDataContainer.h"
#include "core/managers/GameManager.h"
#include "core/managers/LocalizationManager.h"
#include "core/managers/ServerManager.h"
#include "core/managers/UserPrefs.h"
#include "core/utils/TimeUtils.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TempDir.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"
#include "support/CodeSceneSource.h"
#include "support/LogCapture.h"

namespace persistencetest {

using core::ChestPartItemType;
using core::UserPrefs;
using testutil::ReadFile;
using testutil::WriteFile;

// A shop of a few items per category, in shop order.
std::unique_ptr<game::GameStaticDataContainer> SmallShop() {
  auto data = std::make_unique<game::GameStaticDataContainer>();
  // The list and ResourcesStatic share one record, so an item found through its category is the
  // same object as one found by ident.
  auto add = [&](core::ResourceList& list, const char* ident) {
    data->ResourcesStatic.push_back(std::make_shared<core::ResourceStaticData>(ident, "Skin"));
    list.push_back(data->ResourcesStatic.back());
  };
  // The order within a category matters to the selection tests: ninja comes before robot and cat
  // before dog, whatever order the player got them in.
  add(data->ShopData.PlayerSkins, "ninja");
  add(data->ShopData.PlayerSkins, "robot");
  add(data->ShopData.PlayerTextSkins, "gold");
  add(data->ShopData.BombSkins, "melon");
  add(data->ShopData.PlayerPetSkins, "cat");
  add(data->ShopData.PlayerPetSkins, "dog");
  add(data->ShopData.PlayerTrailSkins, "fire");
  return data;
}

// The part of the boot that the player data needs, in the registry's slot order (localization 2,
// static data 3, player data 9, persistence 10).
class DataRegistry : public core::GameManager {
 public:
  // All the managers are added before the first suspension, so a test can use them right after
  // Boot, which does not tick the world itself.
  engine::Routine Instantiate() override {
    AddManager<core::LocalizationManager>();
    AddManager(SmallShop());
    AddManager(std::make_unique<game::GameDynamicDataContainer>());
    AddManager<core::ServerManager>();
    co_await engine::NextFrame{};
  }
};

// Plays the part of the device around the game: a preference file in a temporary directory, a
// clock set by hand and a world that stands for one run of the process. Tests alternate Boot,
// changes, Seconds and Quit, and look at the store in memory, at the file or at the log.
class PersistenceTest : public ::testing::Test {
 protected:
  PersistenceTest() {
    engine::Log::SetLevel(engine::LogLevel::Debug);  // record writes are debug lines
    engine::Prefs::Bind(file);
    // The lambda reads now at each call, so a test moves the clock just by changing the member.
    core::TimeUtils::SetClock([this] { return std::chrono::system_clock::time_point(std::chrono::seconds(now)); });
  }
  ~PersistenceTest() override {
    engine::Log::SetLevel(engine::LogLevel::Info);
    // Destroying the world can still flush a pending save, so it goes while the store is bound to
    // the file and the clock is set. The clock must be reset before the fixture is gone, because
    // its lambda holds this.
    world.reset();
    core::TimeUtils::ResetClock();
    engine::Prefs::Bind("");
  }

  // A new process: the store is read back from its file and the registry boots in a new world.
  void Boot() {
    // The old world goes first: its last flush has to be in the file before Bind reads that file
    // again.
    world.reset();
    engine::Prefs::Bind(file);
    world = std::make_unique<engine::World>();
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    source->Add("Preloader", [] { engine::GameObject::Create("GameManager")->AddComponent<DataRegistry>(); });
    world->SetSceneSource(source);
    world->LoadSceneNow("Preloader");
  }
  void Quit() { world.reset(); }

  // Steps of 0.01 keep the flush delay measurable. Adding 0.5 rounds to the nearest step, since a
  // product such as 0.29 * 100 falls just under 29 and would lose one. Only the world's time
  // moves; now stays as it is.
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) world->Tick(0.01f);
  }

  // The reference belongs to the current world, so it must not be kept across Boot or Quit.
  game::GameDynamicDataContainer& Data() {
    return *core::GameManager::instance()->GetManager<game::GameDynamicDataContainer>();
  }
  game::GameUserData& God() { return Data().God(); }
  core::ServerManager& Server() { return *core::GameManager::instance()->GetManager<core::ServerManager>(); }
  std::string DefaultName() {
    return core::GameManager::instance()->GetManager<core::LocalizationManager>()->GetTranslation("DefaultPlayerName");
  }

  // The store as written to disk.
  nlohmann::json OnDisk() const {
    // With exceptions off, text that does not parse gives a discarded value, which is how a test
    // sees that nothing has been flushed yet.
    return nlohmann::json::parse(ReadFile(file), nullptr, /*allow_exceptions=*/false);
  }
  // Counts lines, not occurrences. "ServerManager.Save god" picks one record, "ServerManager.Save"
  // matches a write of any record, and neither matches the "ServerManager.ForceSave" lines of a
  // flush.
  static size_t Count(const testsupport::LogCapture& log, const std::string& part) {
    size_t n = 0;
    for (const std::string& line : log.lines) n += line.find(part) != std::string::npos;
    return n;
  }
  // Writes past the bound store, so the values are seen from the next Boot on. Call it with no
  // world alive: a pending save flushed at shutdown would overwrite the file.
  void StoreOnDisk(const nlohmann::json& values) { WriteFile(file, values.dump()); }

  // Must stay above file, whose initialiser uses it; members are initialised in the order of
  // declaration.
  testutil::TempDir dir;
  std::string file = dir.File("prefs.json");
  long long now = 1'700'000'000;
  std::unique_ptr<engine::World> world;
};

TEST_F(PersistenceTest, FirstStartInitialisesTheRecordAndFlushesOnceAfterTheDelay) {
  testsupport::LogCapture log;
  Boot();

  EXPECT_TRUE(Server().UserLoaded());
  EXPECT_EQ(core::GameManager::instance()->GetManager<core::DynamicDataContainer>(), &Data());
  EXPECT_EQ(God().StaticData(), core::GameManager::instance()->GetManager<core::StaticDataContainer>());
  EXPECT_EQ(God().Name(), DefaultName());
  EXPECT_FALSE(God().Name().empty());
  EXPECT_EQ(God().RegistrationTime(), now);
  EXPECT_EQ(God().Statistics().LastLoginTime(), now);
  // The record is in the store's memory at once, while the file waits for the flush. The checks
  // below tell the two apart: no flush after 0.05 seconds, one by 0.15.
  EXPECT_TRUE(engine::Prefs::HasKey(UserPrefs::God));
  EXPECT_EQ(Count(log, "ServerManager.ForceSave"), 0u);

  Seconds(0.05);
  EXPECT_EQ(Count(log, "ServerManager.ForceSave"), 0u);
  EXPECT_TRUE(OnDisk().is_discarded()) << "nothing flushed yet";
  Seconds(0.1);
  EXPECT_EQ(Count(log, "ServerManager.ForceSave"), 1u);
  // Each record is a JSON text held as a string inside the file's JSON, so it takes a second parse
  // to reach its members.
  const nlohmann::json stored = nlohmann::json::parse(OnDisk()[UserPrefs::God].get<std::string>());
  EXPECT_EQ(stored["_name"], DefaultName());
  EXPECT_EQ(stored["_registrationTime"], now);
}

TEST_F(PersistenceTest, SecondStartLoadsTheRecordAndOnlyUpdatesTheLogin) {
  Boot();
  God().SetName("Ann");
  God().AddItemAmount(ChestPartItemType::Resource, "coins", 250);
  God().SetCurrentLevelIndex(4);
  Seconds(0.2);
  Quit();

  const long long firstStart = now;
  // An hour passes between the starts, so a registration time wrongly set again would show up as
  // different from firstStart.
  now += 3600;
  testsupport::LogCapture log;
  Boot();
  EXPECT_EQ(God().Name(), "Ann");
  EXPECT_EQ(God().GetResourceAmount("coins"), 250);
  EXPECT_EQ(God().CurrentLevelIndex(), 4);
  EXPECT_EQ(God().RegistrationTime(), firstStart);
  EXPECT_EQ(God().Statistics().LastLoginTime(), now);
  EXPECT_EQ(Count(log, "ServerManager.Save god"), 1u) << "the login rewrites the record";
  EXPECT_FALSE(log.Contains("ServerManager: stored"));
}

TEST_F(PersistenceTest, QuittingInsideTheFlushDelayKeepsTheLastChange) {
  Boot();
  // Lets the save from the boot reach the disk first, so the coins are the only change still
  // pending at Quit. No tick follows them, which leaves the shutdown as the only chance to write
  // them.
  Seconds(0.2);
  God().AddItemAmount(ChestPartItemType::Resource, "coins", 5);
  Quit();

  Boot();
  EXPECT_EQ(God().GetResourceAmount("coins"), 5);
}

TEST_F(PersistenceTest, PausingTheAppFlushesAPendingSave) {
  Boot();
  Seconds(0.2);
  testsupport::LogCapture log;
  God().SetAttemptsCount(3);
  // No tick runs between the change and the pause, so the flush counted next comes from the pause
  // itself and not from the delay.
  world->SetApplicationPaused(true);
  EXPECT_EQ(Count(log, "ServerManager.ForceSave"), 1u);
  EXPECT_NE(OnDisk()[UserPrefs::God].get<std::string>().find("\"_attemptsCount\":3"), std::string::npos);
  Seconds(0.2);
  EXPECT_EQ(Count(log, "ServerManager.ForceSave"), 1u) << "the scheduled flush was cancelled";
}

TEST_F(PersistenceTest, ABurstOfChangesWritesEachAndFlushesOnceAfterTheLast) {
  Boot();
  Seconds(0.2);
  testsupport::LogCapture log;
  for (int i = 0; i < 10; ++i) God().AddItemAmount(ChestPartItemType::Resource, "coins", 1);
  EXPECT_EQ(Count(log, "ServerManager.Save god"), 10u);
  EXPECT_EQ(engine::Prefs::GetString(UserPrefs::God).find("\"Amount\":10") != std::string::npos, true);

  // 0.06 and 0.08 make 0.14 seconds since the burst but only 0.08 since the last change, so
  // nothing is flushed yet. Another 0.05 brings it to 0.13 and the flush is due.
  Seconds(0.06);
  God().AddItemAmount(ChestPartItemType::Resource, "coins", 1);  // restarts the delay
  Seconds(0.08);
  EXPECT_EQ(Count(log, "ServerManager.ForceSave"), 0u);
  Seconds(0.05);
  EXPECT_EQ(Count(log, "ServerManager.ForceSave"), 1u);
  EXPECT_NE(OnDisk()[UserPrefs::God].get<std::string>().find("\"Amount\":11"), std::string::npos);
  Seconds(1);
  EXPECT_EQ(Count(log, "ServerManager.ForceSave"), 1u);
}

TEST_F(PersistenceTest, EachRecordIsWrittenOnItsOwnChangeAndMatchDataNever) {
  Boot();
  Seconds(0.2);
  testsupport::LogCapture log;

  Data().Privacy.SetStatus(core::PrivacyStatus::Accepted);
  EXPECT_EQ(engine::Prefs::GetString(UserPrefs::Privacy), R"({"_status":2})");

  core::ChestStaticData chest("starter", "Reward");
  // The chest's LastUpdateTime is the fixture's now, which Seconds leaves alone, so the whole text
  // can be compared.
  Data().Chests.IncreaseChest(chest);
  EXPECT_EQ(engine::Prefs::GetString(UserPrefs::Chests),
            R"({"_chests":[{"Ident":"starter","Tries":1,"Count":1,"LastUpdateTime":1700000000,"partsCounts":[]}]})");

  // The statistics are not in the stored form of the record, yet a change to them still causes a
  // write of it.
  God().Statistics().SetGamesStarted(1);
  EXPECT_EQ(Count(log, "ServerManager.Save god"), 1u);

  Data().Temp.Result.PlacesCount = 2;
  Data().Temp.Result.AddPlace({0, true, "Ann"});
  Data().Temp.Result.SetExtraRewarded(true);
  // Privacy, chests and the statistics change make one write each; the three changes to the match
  // result add none. The tutorial record was not changed, so its key does not exist.
  EXPECT_EQ(Count(log, "ServerManager.Save"), 3u);
  EXPECT_FALSE(engine::Prefs::HasKey(UserPrefs::Tutorial));
}

TEST_F(PersistenceTest, StoredRecordsLoadWithoutFirstInitialisation) {
  // The record lacks the pet and trail members and carries one that is unknown. Neither may count
  // as damage, and the old registration time must survive, which it would not if first
  // initialisation ran.
  StoreOnDisk({
      {"god", R"({"_items":[{"Type":0,"Ident":"coins","Amount":40}],"_name":"Ann","_currentLevelIndex":2,)"
              R"("_attemptsCount":5,"_previousAttemptWin":true,"_registrationTime":1600000000,"_rateUsShowTime":-1,)"
              R"("_skinResourceIdent":"ninja","_textSkinResourceIdent":"gold","_bombSkinResourceIdent":"melon",)"
              R"("_futureMember":{"x":1}})"},
      {"chests", R"({"_chests":[{"Ident":"starter","Tries":1,"Count":1,"LastUpdateTime":1600000000,"partsCounts":[]}]})"},
      {"privacy", R"({"_status":2})"},
  });
  testsupport::LogCapture log;
  Boot();

  EXPECT_EQ(God().Name(), "Ann");
  EXPECT_EQ(God().GetResourceAmount("coins"), 40);
  EXPECT_EQ(God().CurrentLevelIndex(), 2);
  EXPECT_EQ(God().AttemptsCount(), 5);
  EXPECT_TRUE(God().PreviousAttemptWin());
  EXPECT_EQ(God().RegistrationTime(), 1'600'000'000u);
  EXPECT_EQ(God().RateUsShowTime(), -1);
  EXPECT_EQ(God().SkinResourceIdent(), "ninja");
  EXPECT_EQ(God().PetSkinResourceIdent(), "");  // written before pets existed
  EXPECT_EQ(Data().Chests.GetChestCounts(core::ChestStaticData("starter", "Reward")), 1);
  EXPECT_EQ(Data().Privacy.Status(), core::PrivacyStatus::Accepted);
  EXPECT_EQ(God().Statistics().LastLoginTime(), now);
  EXPECT_FALSE(log.Contains("ServerManager: stored"));
  // The rewrite keeps the stored member order and drops the member this version does not know.
  EXPECT_EQ(engine::Prefs::GetString(UserPrefs::God).find("_futureMember"), std::string::npos);
}

TEST_F(PersistenceTest, FirstInitialisationSelectsTheFirstOwnedItemOfEachCategoryInShopOrder) {
  Boot();
  EXPECT_EQ(God().SkinResourceIdent(), "") << "a new player owns nothing until the first-start bundles";
  // As on a first start whose bundles granted these.
  for (const char* ident : {"robot", "ninja", "gold", "dog"}) God().AddItemAmount(ChestPartItemType::Resource, ident, 1);
  Data().FirstInit();
  // Robot was granted before ninja, so this result shows that the shop's order decides and not the
  // order of the player's items.
  EXPECT_EQ(God().SkinResourceIdent(), "ninja");
  EXPECT_EQ(God().TextSkinResourceIdent(), "gold");
  EXPECT_EQ(God().BombSkinResourceIdent(), "");
  EXPECT_EQ(God().PetSkinResourceIdent(), "") << "pets and trails are the run initialisation's";
  Data().Init();
  // Cat is first in the shop but not owned, so the choice falls to dog.
  EXPECT_EQ(God().PetSkinResourceIdent(), "dog");
  EXPECT_EQ(God().SkinResourceStaticData()->Ident, "ninja");
}

TEST_F(PersistenceTest, RunInitialisationFillsOnlyMissingPetAndTrailSelections) {
  struct Case {
    const char* name;
    // Spliced into the record right after the name, which is why a text with members begins with a
    // comma.
    std::string storedSelections;
    const char* pet;
    const char* trail;
  };
  // The stored items list dog before cat, so getting cat in the first case proves the shop's order
  // is used, and keeping dog in the others proves a stored choice is not replaced.
  const std::vector<Case> cases = {
      {"written before pets existed", "", "cat", "fire"},
      {"selections kept", R"(,"_petSkinResourceIdent":"dog","_trailSkinResourceIdent":"fire")", "dog", "fire"},
      {"empty selection filled", R"(,"_petSkinResourceIdent":"dog","_trailSkinResourceIdent":"")", "dog", "fire"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreOnDisk({{"god", R"({"_items":[{"Type":0,"Ident":"dog","Amount":1},{"Type":0,"Ident":"cat","Amount":1},)"
                         R"({"Type":0,"Ident":"fire","Amount":1}],"_name":"Ann")" + c.storedSelections + "}"}});
    Boot();
    EXPECT_EQ(God().PetSkinResourceIdent(), c.pet);
    EXPECT_EQ(God().TrailSkinResourceIdent(), c.trail);
    EXPECT_EQ(God().Name(), "Ann");
    // The login has left a save pending. Quit flushes it now; left to the next Boot, it would
    // overwrite the record stored for the next case.
    Quit();
  }
}

// One damaged value in the store. The key names the record in the store, in the log line and in
// the name it is kept under; readsTheRest is consulted for "god" alone.
struct BadRecordCase {
  const char* name;
  std::string key;
  nlohmann::json stored;  // the store's value under the key
  bool readsTheRest;      // members of the wrong type only: the good ones load
};

TEST_F(PersistenceTest, BadStoredRecordsAreKeptAsideLoggedAndNeverCrash) {
  const std::vector<BadRecordCase> cases = {
      {"god not JSON", "god", "{\"_name\":\"Ann\",", false},
      {"god an array", "god", "[1,2]", false},
      {"god not a string", "god", 42, false},
      {"god with a member of the wrong type", "god", R"({"_name":"Ann","_items":{"coins":5}})", true},
      {"chests not JSON", "chests", "garbage", false},
      {"privacy out of range", "privacy", R"({"_status":7})", true},
  };
  for (const BadRecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    StoreOnDisk({{c.key, c.stored}});
    testsupport::LogCapture log;
    Boot();

    // The kept copy is named by key and time in seconds, here "god.corrupt-1700000000" for the
    // player record.
    const std::string aside = c.key + ".corrupt-" + std::to_string(now);
    // A value that is not a string is kept as its JSON text, so the number 42 becomes "42".
    const std::string original = c.stored.is_string() ? c.stored.get<std::string>() : c.stored.dump();
    EXPECT_EQ(engine::Prefs::GetString(aside), original);
    EXPECT_EQ(Count(log, "ServerManager: stored \"" + c.key + "\""), 1u);
    if (c.key == "god") {
      EXPECT_EQ(God().Name(), c.readsTheRest ? "Ann" : DefaultName());
      // Compares two truths: the registration time is now exactly when the text could not be read.
      // A readable record without that member must not be taken for a new player.
      EXPECT_EQ(God().RegistrationTime() == now, !c.readsTheRest) << "first initialisation only for unreadable text";
    }
    // Holds in every case: a status of 7 falls back to NotChecked, and the other cases store no
    // privacy record.
    EXPECT_EQ(Data().Privacy.Status(), core::PrivacyStatus::NotChecked);

    Seconds(0.2);
    EXPECT_EQ(OnDisk()[aside], original) << "the kept text reaches the disk";
    Quit();
  }
}

// A record set aside is stored repaired, so the next start finds nothing to set aside.
TEST_F(PersistenceTest, ABadRecordIsSetAsideOnceAndRepaired) {
  const std::vector<std::pair<std::string, nlohmann::json>> cases = {
      {"privacy", R"({"_status":99})"}, {"privacy", R"({"_status":-1})"}, {"chests", "garbage"}};
  for (const auto& [key, stored] : cases) {
    SCOPED_TRACE(key + " " + stored.dump());
    StoreOnDisk({{key, stored}});
    // The key is copied by an explicit capture because a structured binding cannot be captured by
    // name in C++17.
    const auto SetAside = [this, key = key] {
      const nlohmann::json disk = OnDisk();
      size_t n = 0;
      // rfind from position 0 can only match at the start, so this counts keys that begin with the
      // prefix.
      for (auto it = disk.begin(); it != disk.end(); ++it) n += it.key().rfind(key + ".corrupt-", 0) == 0;
      return n;
    };
    // The clock moves on a minute per start. Without that, a second copy would get the same name
    // and replace the first, and the count of 1 would hide it.
    for (int start = 0; start < 3; ++start, now += 60) {
      testsupport::LogCapture log;
      Boot();
      Seconds(0.2);
      // The first start reports the damage and stores a repaired record; the two later ones must
      // find nothing to report.
      EXPECT_EQ(Count(log, "ServerManager: stored \"" + key + "\""), start == 0 ? 1u : 0u) << "start " << start;
      Quit();
      EXPECT_EQ(SetAside(), 1u) << "start " << start;
    }
  }
}

}  // namespace persistencetest
