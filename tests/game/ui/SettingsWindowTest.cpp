// The settings window's switches and language choice, driven by taps as a player would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/managers/LocalizationManager.h"
#include "core/sound/SoundManager.h"
#include "core/vibro/VibroManager.h"
#include "engine/localization/Localization.h"
#include "engine/localization/Localize.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/SettingsWindow.h"
#include "support/WindowFixture.h"

namespace settingswindowtest {

using engine::GameObject;
using engine::Localization;

class SettingsWindowTest : public testsupport::WindowFixture {
 protected:
  // Remembers the language found at the start, because the tests switch it for the whole process.
  SettingsWindowTest() : _language(Localization::CurrentLanguageCode()) {}
  // The store and the language outlive the test's world: later tests start from the defaults.
  ~SettingsWindowTest() override {
    // A derived destructor's body runs before the base fixture's destructor, so the managers can
    // still be reached through Get here.
    Get<core::SoundManager>().SetSoundMuted(false);
    Get<core::SoundManager>().SetMusicMuted(false);
    Get<core::VibroManager>().SetEnabled(true);
    engine::Prefs::DeleteKey("language");
    Localization::SetCurrentLanguage(_language);
  }

  // Dereferences the manager without a check, so T must be one that the running game has
  // registered.
  template <class T>
  static T& Get() {
    return *core::GameManager::instance()->GetManager<T>();
  }
  GameObject* Open() {
    GameObject* settings = Ui().OpenWindow<game::SettingsWindow>();
    Seconds(0.5f);
    return settings;
  }
  // Every localised text shown under `window`, with what it reads now (hidden ones catch up
  // when they are shown).
  static std::vector<std::pair<std::string, std::string>> Texts(GameObject* window) {
    // Keeps the order in which the components are found, so two snapshots of one window can be
    // compared as whole lists. A Localize without a Text beside it is left out.
    std::vector<std::pair<std::string, std::string>> texts;
    for (auto* localize : window->GetComponentsInChildren<engine::Localize>())
      if (auto* text = localize->GetComponent<engine::ui::Text>()) texts.emplace_back(localize->Term, text->text());
    return texts;
  }

 private:
  std::string _language;
};

TEST_F(SettingsWindowTest, EachSwitchFlipsOnlyItsOwnSettingAndItsIcons) {
  struct Switch {
    const char* button;
    std::function<bool()> on;
  };
  // The mute getters are negated so that true means "on" for all three switches and one
  // expectation fits them all.
  const std::vector<Switch> switches = {
      {"SoundButton", [] { return !Get<core::SoundManager>().GetSoundMuted(); }},
      {"MusicButton", [] { return !Get<core::SoundManager>().GetMusicMuted(); }},
      {"HapticsButton", [] { return Get<core::VibroManager>().Enabled(); }},
  };
  GameObject* settings = Open();
  for (const Switch& flipped : switches) {
    SCOPED_TRACE(flipped.button);
    // The first tap turns the switch off and the second turns it on again. Each switch therefore
    // ends where it began, and the others can be expected on throughout.
    for (bool expectOn : {false, true}) {
      ClickOn(settings, flipped.button);
      for (const Switch& s : switches) {
        // Compares addresses, so both loops must go over the same vector by reference; a copied
        // element would never match. After the first tap on SoundButton, sound must be off while
        // music and haptics are on.
        const bool on = &s == &flipped ? expectOn : true;
        EXPECT_EQ(s.on(), on) << s.button;
        EXPECT_EQ(Shown(settings, std::string(s.button) + ".EnabledIcon"), on) << s.button;
        EXPECT_EQ(Shown(settings, std::string(s.button) + ".DisabledIcon"), !on) << s.button;
      }
    }
  }
}

TEST_F(SettingsWindowTest, AWindowOpenedWithSettingsOffShowsThemOff) {
  // Changes the managers before the window exists, so the icons must come from the state read on
  // opening and not from a tap. Sound stays on to show that the icons are not simply all off.
  Get<core::SoundManager>().SetMusicMuted(true);
  Get<core::VibroManager>().SetEnabled(false);
  GameObject* settings = Open();
  EXPECT_TRUE(Shown(settings, "MusicButton.DisabledIcon"));
  EXPECT_TRUE(Shown(settings, "HapticsButton.DisabledIcon"));
  EXPECT_TRUE(Shown(settings, "SoundButton.EnabledIcon"));
}

TEST_F(SettingsWindowTest, ALanguageChangesEveryOpenWindowsTextsAtOnceAndIsStored) {
  // Fixes the starting language, since the one found at the start may be another and the snapshots
  // below must be English.
  ASSERT_TRUE(Localization::SetCurrentLanguage("en"));
  // Opened before the settings window so that it lies beneath it when the language changes.
  GameObject* menu = Ui().OpenWindow<game::MainMenuWindow>(0);
  GameObject* settings = Open();
  EXPECT_TRUE(Shown(settings, "EnglishButton.Selected"));
  EXPECT_FALSE(Shown(settings, "RussianButton.Selected"));
  const auto englishMenu = Texts(menu);
  const auto englishSettings = Texts(settings);
  ASSERT_FALSE(englishMenu.empty());

  ClickOn(settings, "RussianButton");
  EXPECT_EQ(Get<core::LocalizationManager>().GetLanguage(), "ru");
  EXPECT_EQ(engine::Prefs::GetString("language"), "ru");
  EXPECT_TRUE(Shown(settings, "RussianButton.Selected"));
  EXPECT_FALSE(Shown(settings, "EnglishButton.Selected"));
  // In the same frame as the tap, beneath the settings window too.
  for (GameObject* window : {menu, settings})
    for (const auto& [term, shown] : Texts(window)) {
      std::string russian;
      if (!Localization::GetTranslation(term, russian)) continue;
      // Parameters are filled in before comparing, because the text on screen has them replaced
      // while the stored translation still holds their placeholders.
      EXPECT_EQ(shown, Localization::ApplyParameters(russian)) << term;
    }
  // The loop above skips terms without a translation and would pass if it skipped them all.
  // Demanding that the lists differ rules that out.
  EXPECT_NE(Texts(menu), englishMenu);
  EXPECT_NE(Texts(settings), englishSettings);

  ClickOn(settings, "EnglishButton");
  EXPECT_EQ(engine::Prefs::GetString("language"), "en");
  // Going back must restore each text exactly, so nothing Russian may remain in either window.
  EXPECT_EQ(Texts(menu), englishMenu);
  EXPECT_EQ(Texts(settings), englishSettings);
}

}  // namespace settingswindowtest
