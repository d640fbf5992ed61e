// What the windows sound like: the close button's click, the result window's win and lose voices,
// and the settings window's sound switch, on the booted game's own sound manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sound/SoundManager.h"
#include "engine/platform/PreferenceStore.h"
#include "game/ui/ResultWindow.h"
#include "game/managers/RewardedManager.h"
#include "game/managers/SkinManager.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/ShopWindow.h"
#include "support/WindowFixture.h"

namespace windowsoundstest {

using engine::GameObject;

// All tests listen to the game's one sound manager, so sounds from opening a window or from an
// earlier step stay in its list until they are swept. StopAll therefore comes before the action
// under test, and Live afterwards shows only what that action started.
class WindowSoundsTest : public testsupport::WindowFixture {
 protected:
  core::SoundManager& Sounds() { return *core::GameManager::instance()->GetManager<core::SoundManager>(); }
  // Names of the live sounds, in the order they started.
  std::vector<std::string> Live() {
    std::vector<std::string> names;
    for (const auto& s : Sounds().GetSounds()) names.push_back(s->Name);
    return names;
  }
  void StopAll() {
    for (const auto& s : Sounds().GetSounds()) s->Stop();
    // Stopping alone leaves a sound in the list until a frame sweeps it. Three stopped sounds get
    // four frames, one more than needed.
    Frames(int(Sounds().GetSounds().size()) + 1);  // swept one a frame
  }
  // Adds to whatever the result already holds, so a caller that finishes two matches must reset it
  // in between.
  void FinishMatch(int godPlace) {
    game::ResultData& result = Dynamic().Temp.Result;
    result.PlacesCount = 10;
    for (int place = 9; place >= 0; --place)
      result.AddPlace(game::PlaceData{0, place == godPlace, place == godPlace ? "Me" : "Bot" + std::to_string(place)});
  }
};

TEST_F(WindowSoundsTest, TheResultWindowAnnouncesAWinOrALossWithItsVoice) {
  struct Case {
    int place;
    std::vector<std::string> heard;
  };
  // The list is compared whole, so a win must start its two sounds in this order and a loss must
  // start nothing but its voice.
  for (const Case& c : {Case{0, {"Win", "WinVoice"}}, Case{4, {"LoseVoice"}}}) {
    SCOPED_TRACE(c.place);
    StopAll();
    Dynamic().Temp.Result = game::ResultData{};
    FinishMatch(c.place);
    GameObject* w = Ui().OpenWindow<game::ResultWindow>();
    EXPECT_EQ(Live(), c.heard);
    // These sounds have to ignore a pause of the listener, or they would fall silent whenever the
    // game's audio is paused.
    for (const auto& s : Sounds().GetSounds()) EXPECT_TRUE(s->Source->ignoreListenerPause()) << s->Name;
    Ui().CloseWindow(w, false, false);
    Frames(2);
  }
}

TEST_F(WindowSoundsTest, TheSoundButtonTogglesTheStoredMuteAndItsIconsAndEveryTapClicks) {
  GameObject* settings = Ui().OpenWindow<game::SettingsWindow>();
  Seconds(0.5f);
  // Drops the sounds left from opening the window, so that the list holds only the tap's click.
  StopAll();
  ClickOn(settings, "SoundButton");
  EXPECT_TRUE(Sounds().GetSoundMuted());
  EXPECT_EQ(engine::Prefs::GetInt("SM_SoundMute"), 1);
  EXPECT_FALSE(Shown(settings, "SoundButton.EnabledIcon"));
  EXPECT_TRUE(Shown(settings, "SoundButton.DisabledIcon"));
  EXPECT_EQ(Live(), std::vector<std::string>{"ButtonClick"});  // started, though muted

  StopAll();

  ClickOn(settings, "SoundButton");
  EXPECT_FALSE(Sounds().GetSoundMuted());
  EXPECT_EQ(engine::Prefs::GetInt("SM_SoundMute"), 0);
  EXPECT_TRUE(Shown(settings, "SoundButton.EnabledIcon"));
  EXPECT_FALSE(Shown(settings, "SoundButton.DisabledIcon"));
  // The sound switch must leave the music setting alone.
  EXPECT_FALSE(Sounds().GetMusicMuted());
  EXPECT_EQ(Live(), std::vector<std::string>{"ButtonClick"});

  StopAll();
  ClickOn(settings, "CloseButton");
  EXPECT_EQ(Live(), std::vector<std::string>{"ButtonClick"}) << "once, not twice";
}

TEST_F(WindowSoundsTest, AnUnlockInTheShopChimesAndClicksWhileADisabledButtonStaysSilent) {
  auto* skins = core::GameManager::instance()->GetManager<game::SkinManager>();
  const int price = Static().ShopData.GetPrice(game::SkinType::Skin);
  GameObject* shop = Ui().OpenWindow<game::ShopWindow>();
  Seconds(0.5f);
  struct Case {
    // One coin short of the price must change nothing and make no sound. The exact price must buy
    // one skin, with the reward sound starting before the click.
    int coins;
    std::vector<std::string> heard;
  } cases[] = {{price - 1, {}}, {price, {game::RewardedManager::REWARD_SOUND, "ButtonClick"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    God().SetResourceAmount("Coins", c.coins);
    // Gives the open shop a frame to take in the new amount of coins before its button is tapped.
    Frames(1);
    StopAll();
    // Counted anew in each pass, so the check is on the change and not on how many skins the
    // player starts with.
    const int owned = skins->GetUserSkinsCount(game::SkinType::Skin);
    ClickOn(shop, "UnlockRandomSkinButton");
    // An empty list of sounds also marks the case in which no skin may be unlocked.
    EXPECT_EQ(skins->GetUserSkinsCount(game::SkinType::Skin), owned + (c.heard.empty() ? 0 : 1));
    EXPECT_EQ(Live(), c.heard);
  }
}

}  // namespace windowsoundstest
