// A first start reports the new player's registration to analytics; later starts do not.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/analytics/AnalyticsManager.h"
#include "core/analytics/AppmetricaAnalyticsManager.h"
#include "core/analytics/FacebookAnalyticsManager.h"
#include "core/managers/GameManager.h"
#include "core/managers/LocalizationManager.h"
#include "core/managers/ServerManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TempDir.h"
#include "engine/sdk/AnalyticsJournal.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"
#include "support/CodeSceneSource.h"
#include "support/LogCapture.h"

namespace registrationtest {

// The boot slots the report needs: localization 2, static data 3, analytics 6, player data 9,
// persistence 10.
class Registry : public core::GameManager {
 public:
  engine::Routine Instantiate() override {
    AddManager<core::LocalizationManager>();
    AddManager(std::make_unique<game::GameStaticDataContainer>());
    AddManager<core::AnalyticsManager>();
    AddManager(std::make_unique<game::GameDynamicDataContainer>());
    AddManager<core::ServerManager>();
    co_await engine::NextFrame{};
  }
};

class RegistrationReportTest : public ::testing::Test {
 protected:
  ~RegistrationReportTest() override {
    world.reset();
    engine::Prefs::Bind("");
  }

  // A new process with the store file left by the last one; answers how many registrations the
  // app-events service logged once its SDK was ready.
  int Start() {
    world.reset();
    engine::Prefs::Bind(file);
    engine::AnalyticsJournal::Bind("");
    world = std::make_unique<engine::World>();
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    source->Add("Preloader", [] { engine::GameObject::Create("GameManager")->AddComponent<Registry>(); });
    world->SetSceneSource(source);
    world->LoadSceneNow("Preloader");
    for (int i = 0; i < 30; ++i) world->Tick(0.01f);  // past the save delay: the record is on disk

    auto* analytics = core::GameManager::instance()->GetManager<core::AnalyticsManager>();
    int registrations = 0;
    for (const std::string& line :
         analytics->gameObject()->GetComponent<core::FacebookAnalyticsManager>()->Sdk().Journal().Lines()) {
      const auto json = nlohmann::json::parse(line);
      if (json["call"] == "log_app_event" && json["name"] == "fb_mobile_complete_registration") ++registrations;
    }
    EXPECT_TRUE(analytics->gameObject()->GetComponent<core::AppmetricaAnalyticsManager>()->Sdk().Journal().Lines().empty())
        << "the mobile analytics service takes no registration";
    return registrations;
  }

  testutil::TempDir dir;
  std::string file = dir.File("prefs.json");
  std::unique_ptr<engine::World> world;
};

TEST_F(RegistrationReportTest, SentOnceOnTheFirstStartOnly) {
  EXPECT_EQ(Start(), 1);
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(Start(), 0);
}

// A damaged player record beside intact chest bookkeeping stays registered (the bundles it gets
// again are checked end to end, with the game's own chests).
TEST_F(RegistrationReportTest, ADamagedRecordStartsANewPlayerWhoKeepsTheRegistration) {
  EXPECT_EQ(Start(), 1);
  world.reset();
  auto store = nlohmann::json::parse(testutil::ReadFile(file));
  store["chests"] = R"({"_chests":[]})";
  store["god"] = "{\"_name\":\"Ann\",";  // cut short
  testutil::WriteFile(file, store.dump());

  testsupport::LogCapture log;
  EXPECT_EQ(Start(), 0) << "no second registration";
  EXPECT_TRUE(log.Contains("starting as a new player"));
}

}  // namespace registrationtest
