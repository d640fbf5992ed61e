// The player's sound, music, haptics and language settings in the preference store, across restarts of the whole
// registry: written on change, flushed by the persistence service's debounced save.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/managers/GameManager.h"
#include "core/managers/LocalizationManager.h"
#include "core/managers/ServerManager.h"
#include "core/sound/SoundManager.h"
#include "core/utils/TimeUtils.h"
#include "core/vibro/VibroManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/localization/Localization.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TempDir.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"
#include "support/CodeSceneSource.h"
#include "support/LogCapture.h"

namespace settingspersistencetest {

// The boot's slots that the settings need: persistence before haptics, the sound manager after.
class SettingsRegistry : public core::GameManager {
 public:
  engine::Routine Instantiate() override {
    AddManager<core::LocalizationManager>();
    AddManager(std::make_unique<game::GameStaticDataContainer>());
    AddManager(std::make_unique<game::GameDynamicDataContainer>());
    AddManager<core::ServerManager>();
    AddManager<core::VibroManager>();
    AddManager<core::SoundManager>();
    // At least one co_await is what makes this body a coroutine; without it the function would end
    // without returning the engine::Routine it promises.
    co_await engine::NextFrame{};
  }
};

class SettingsPersistenceTest : public ::testing::Test {
 protected:
  SettingsPersistenceTest() {
    engine::AudioDevice::SetEnabled(false);
    // Pinned because the key under which unreadable haptics text is set aside ends in the current
    // second, and a test looks that key up exactly.
    core::TimeUtils::SetClock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(NOW)); });
  }
  ~SettingsPersistenceTest() override {
    // The world goes first, while the store, clock and localization it may still use are in place;
    // what follows resets process-wide state for the next test.
    world.reset();
    core::TimeUtils::ResetClock();
    engine::Prefs::Bind("");
    engine::Localization::Clear();
    engine::AudioDevice::SetEnabled(true);
  }

  // A new process: the store is read back from its file, the language is chosen afresh and the
  // registry boots in a new world.
  void Boot() {
    // Whatever the old registry writes while shutting down must come before the file is bound
    // again, or the new one would start from outdated settings.
    world.reset();
    engine::Localization::Clear();
    engine::Prefs::Bind(file);
    world = std::make_unique<engine::World>();
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    source->Add("Preloader", [] { engine::GameObject::Create("GameManager")->AddComponent<SettingsRegistry>(); });
    world->SetSceneSource(source);
    world->LoadSceneNow("Preloader");
  }
  // Runs whole 10 ms frames. Adding 0.5 rounds to the nearest count, since a product such as 0.29
  // * 100 can land just under 29 and lose a frame; 0.2 s gives 20.5, cut to 20.
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) world->Tick(0.01f);
  }
  // Text that does not parse yields a discarded value instead of an exception, and contains() on
  // it is false, so "not flushed yet" checks also hold while there is no valid JSON.
  nlohmann::json OnDisk() const { return nlohmann::json::parse(testutil::ReadFile(file), nullptr, false); }

  // Needs a booted registry. Fetch again after each Boot, because the managers of the previous
  // world are gone by then.
  template <class T>
  static T& Get() {
    return *core::GameManager::instance()->GetManager<T>();
  }

  static constexpr long long NOW = 1'700'000'000;
  testutil::TempDir dir;
  std::string file = dir.File("prefs.json");
  std::unique_ptr<engine::World> world;
};

TEST_F(SettingsPersistenceTest, SoundAndHapticsSettingsReachTheDiskAfterTheFlushDelay) {
  Boot();
  Seconds(0.2);
  Get<core::SoundManager>().SetSoundMuted(true);
  Get<core::SoundManager>().SetMusicVolume(0.25f);
  EXPECT_FALSE(OnDisk().contains("SM_SoundMute")) << "no flush before the delay";
  Seconds(0.2);
  nlohmann::json disk = OnDisk();
  EXPECT_EQ(disk["SM_SoundMute"], 1);
  EXPECT_EQ(disk["SM_MusicMute"], 0);
  EXPECT_EQ(disk["SM_MusicVolume"], 0.25f);
  EXPECT_EQ(disk["SM_SoundVolume"], 1.f);

  Get<core::VibroManager>().SetEnabled(false);
  Seconds(0.2);
  // The haptics record is JSON text held inside a string value, so it is compared as text and not
  // as an object.
  EXPECT_EQ(OnDisk()["vibro"], R"({"Enabled":false})");

  Boot();
  EXPECT_TRUE(Get<core::SoundManager>().GetSoundMuted());
  EXPECT_FLOAT_EQ(Get<core::SoundManager>().GetMusicVolume(), 0.25f);
  EXPECT_FALSE(Get<core::VibroManager>().Enabled());
}

TEST_F(SettingsPersistenceTest, AQuickQuitAfterAChangeKeepsIt) {
  Boot();
  Seconds(0.2);
  Get<core::SoundManager>().SetSoundMuted(true);
  // No frame has run since the change, so the delayed save cannot have fired and the value
  // survives only if the shutdown path writes it.
  world.reset();  // inside the flush delay
  Boot();
  EXPECT_TRUE(Get<core::SoundManager>().GetSoundMuted());

  Seconds(0.2);
  Get<core::VibroManager>().SetEnabled(false);
  world.reset();
  Boot();
  EXPECT_FALSE(Get<core::VibroManager>().Enabled());
}

TEST_F(SettingsPersistenceTest, UnreadableHapticsTextIsKeptAsideAndHapticsStayOn) {
  testutil::WriteFile(file, nlohmann::json{{"vibro", "{\"Enabled\":"}, {"SM_SoundMute", 2}}.dump());
  testsupport::LogCapture log;
  Boot();
  EXPECT_TRUE(Get<core::VibroManager>().Enabled());
  EXPECT_FALSE(Get<core::SoundManager>().GetSoundMuted());  // only 1 means muted
  EXPECT_EQ(engine::Prefs::GetString("vibro.corrupt-" + std::to_string(NOW)), "{\"Enabled\":");
  EXPECT_TRUE(log.Contains("ServerManager: stored \"vibro\""));
}

TEST_F(SettingsPersistenceTest, MusicAndLanguageChoicesSurviveARestartAndAQuickQuit) {
  Boot();
  const std::string system = Get<core::LocalizationManager>().GetLanguage();
  // Picks a language that differs from the one the first boot chose, so a restored choice cannot
  // be mistaken for the default.
  const std::string other = system == "ru" ? "en" : "ru";
  Seconds(0.2);
  Get<core::SoundManager>().SetMusicMuted(true);
  ASSERT_TRUE(Get<core::LocalizationManager>().SetLanguage(other));
  EXPECT_FALSE(OnDisk().contains("language")) << "no flush before the delay";
  Seconds(0.2);
  EXPECT_EQ(OnDisk()["language"], other);
  EXPECT_EQ(OnDisk()["SM_MusicMute"], 1);

  Boot();
  EXPECT_TRUE(Get<core::SoundManager>().GetMusicMuted());
  EXPECT_EQ(Get<core::LocalizationManager>().GetLanguage(), other);
  // A looked-up text shows that the table was loaded as well, not just the language code
  // remembered.
  EXPECT_EQ(engine::Localization::GetLocalizedText("Settings.Title"),
            other == "ru" ? "Настройки" : "Settings");

  Seconds(0.2);
  // The store still holds the other language, so getting the system one back shows that this last
  // change replaced it.
  ASSERT_TRUE(Get<core::LocalizationManager>().SetLanguage(system));
  world.reset();  // inside the flush delay
  Boot();
  EXPECT_EQ(Get<core::LocalizationManager>().GetLanguage(), system);
}

TEST_F(SettingsPersistenceTest, ALanguageWithoutATableIsRefusedAndAStoredOneFollowsTheSystem) {
  Boot();
  const std::string system = Get<core::LocalizationManager>().GetLanguage();
  EXPECT_FALSE(Get<core::LocalizationManager>().SetLanguage("xx"));
  EXPECT_EQ(Get<core::LocalizationManager>().GetLanguage(), system);
  Seconds(0.2);
  EXPECT_FALSE(OnDisk().contains("language"));

  // Written straight to the file because SetLanguage refuses such a code.
  testutil::WriteFile(file, nlohmann::json{{"language", "xx"}}.dump());
  testsupport::LogCapture log;
  Boot();
  EXPECT_EQ(Get<core::LocalizationManager>().GetLanguage(), system);
  EXPECT_TRUE(log.Contains("LocalizationManager: stored language \"xx\" has no table"));
}

}  // namespace settingspersistencetest
