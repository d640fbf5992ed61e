/*
 * Drives the main menu through the real window manager with simulated clicks, keys and typed text,
 * then checks which parts are shown, what is stored in the player data and which windows are open.
 * Most tests set the player data first, open the menu through the fixture class and look parts up
 * by their dotted path in the template. Name editing gets the closest look: the length limit,
 * unusual scripts, and taps that end or keep the focus. The last test opens a stripped template to
 * check the log lines for missing parts.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/ShopWindow.h"
#include "support/LogCapture.h"
#include "support/WindowFixture.h"

namespace mainmenutest {

using engine::GameObject;
using game::MainMenuWindow;

class MainMenuWindowTest : public testsupport::WindowFixture {
 protected:
  // Lets 0.3 s of frames run after opening, so callers click and inspect a menu that has already
  // been updated.
  GameObject* Open() {
    GameObject* menu = Ui().OpenWindow<MainMenuWindow>(0);
    Seconds(0.3f);
    return menu;
  }
};

// The shipped thresholds: shield from the third menu on, speed-up from the second.
TEST_F(MainMenuWindowTest, BoosterButtonsAndBadgesFollowTheAttemptCount) {
  // The first threshold is the shield's, the second the speed-up's. The table below is worked out
  // from these values, so stop here if the shipped data changes.
  ASSERT_EQ(Static().GameParams.AttemptsToStartShowBooster, (std::vector<int>{2, 1}));
  struct Case {
    int attempts;
    bool shield, shieldBadge, speedup, speedupBadge;
  };
  // A button shows once the attempts reach its threshold, its badge only when they equal it. With
  // 2 attempts the shield (2) has both, while the speed-up (1) keeps its button but has lost the
  // badge.
  for (const Case& c : {Case{0, false, false, false, false}, Case{1, false, false, true, true},
                        Case{2, true, true, true, false}, Case{3, true, false, true, false}}) {
    God().SetAttemptsCount(c.attempts);
    GameObject* menu = Open();
    SCOPED_TRACE(c.attempts);
    EXPECT_EQ(Shown(menu, "ShieldBoosterButton"), c.shield);
    EXPECT_EQ(Part(menu, "ShieldBoosterButton.RedBadge")->activeSelf(), c.shieldBadge);
    EXPECT_EQ(Shown(menu, "SpeedupBoosterButton"), c.speedup);
    EXPECT_EQ(Part(menu, "SpeedupBoosterButton.RedBadge")->activeSelf(), c.speedupBadge);
    Ui().CloseWindow<MainMenuWindow>();
    Seconds(0.3f);
  }
}

TEST_F(MainMenuWindowTest, TheBoosterRewardHidesBothButtons) {
  // Three attempts are past both thresholds, so both buttons would show without the reward.
  God().SetAttemptsCount(3);
  GameObject* menu = Open();
  menu->GetComponent<MainMenuWindow>()->OnBoosterRewardedShown();
  EXPECT_FALSE(Shown(menu, "ShieldBoosterButton"));
  EXPECT_FALSE(Shown(menu, "SpeedupBoosterButton"));
}

TEST_F(MainMenuWindowTest, TypedNameIsCutAtTheLimitAndEveryKeystrokeIsStored) {
  God().SetName("Bo");
  GameObject* menu = Open();
  auto* field = Part(menu, "UserNameInputField")->GetComponent<engine::ui::InputField>();
  EXPECT_EQ(field->text(), "Bo");
  EXPECT_EQ(field->characterLimit(), Static().GameParams.NameLengthLimit);
  int changes = 0;
  // Subscribed after SetName, so only the typed characters are counted: three of them, three
  // changes.
  God().UserDataChangedEvent.Subscribe([&changes] { ++changes; });
  ClickOn(menu, "UserNameInputField");
  ASSERT_TRUE(field->isFocused());
  Type(U"b\u00e9\u0431");  // Latin, accented, Cyrillic
  EXPECT_EQ(God().Name(), "Bob\u00e9\u0431");
  EXPECT_EQ(changes, 3);
  Type(U"\u540d\u524d\U0001F600abcdefghijklmnopqrstu");
  // The limit counts code points, not bytes. Five characters are already there and three more
  // precede the letters, so 12 of the 21 letters fit, a to l.
  EXPECT_EQ(engine::Utf8::Decode(God().Name()).size(), 20u);
  EXPECT_EQ(engine::Utf8::Decode(God().Name()).substr(0, 9), U"Bob\u00e9\u0431\u540d\u524d\U0001F600a");
}

// Wide, right-to-left, combining and unknown characters: stored as typed, drawn inside the field.
TEST_F(MainMenuWindowTest, AnyNameIsStoredIntactAndDrawnInsideTheField) {
  God().SetName("Player");
  GameObject* menu = Open();
  ClickOn(menu, "UserNameInputField");
  for (int i = 0; i < 6; ++i) Tap(engine::KeyCode::Backspace);  // "Player" goes
  const std::u32string typed = U"\u540d\u524d\u540d\u524d\u540d\u524d\u540d\u524d\u05e9\u05dc\u05d5\u05dde\u0301\U0001F600\U000E0041xyz";
  Type(typed);
  EXPECT_EQ(God().Name(), engine::Utf8::Encode(typed));
  Frames(1);
  auto* text = Part(menu, "UserNameInputField.Text")->GetComponent<engine::ui::Text>();
  auto* rect = Part(menu, "UserNameInputField.Text")->GetComponent<engine::ui::RectTransform>();
  const engine::TextLayout& layout = text->LayoutFor(rect->rect(), rect->scaleFactor());
  // The layout is measured at the scaled size, so the field's width is scaled as well; half a unit
  // is left for rounding.
  EXPECT_LE(layout.width(), rect->rect().width * rect->scaleFactor() + 0.5f);
  // A smaller shown size proves that the name was too wide at the normal size and had to be shrunk
  // to fit.
  EXPECT_LT(text->shownFontSize(), text->fontSize);
}

// The menu stops taking touches while the name is edited; the tap that ends the editing must
// still reach the button under it, not only end the editing.
TEST_F(MainMenuWindowTest, TheTapThatEndsTheNameEditingPressesTheButtonUnderIt) {
  struct Case {
    const char* button;
    bool menuStays;
    // Points to the HasWindow instantiation for the window the button opens, or is null when no
    // window is to be checked.
    bool (core::UiManager::*opened)() const;
  };
  for (const Case& c : {Case{"SettingsButton", true, &core::UiManager::HasWindow<game::SettingsWindow>},
                        Case{"ShopButton", false, &core::UiManager::HasWindow<game::ShopWindow>},
                        Case{"ContinueButton", false, nullptr}}) {
    SCOPED_TRACE(c.button);
    God().SetName("Player");
    GameObject* menu = Open();
    auto* field = Part(menu, "UserNameInputField")->GetComponent<engine::ui::InputField>();
    ClickOn(menu, "UserNameInputField");
    Type(U"Zoe");
    ASSERT_TRUE(field->isFocused());
    ClickOn(menu, c.button);
    EXPECT_EQ(Ui().HasWindow<MainMenuWindow>(), c.menuStays);
    if (c.opened) {
      EXPECT_TRUE((Ui().*c.opened)());
    }
    // Focus is checked only while the menu is still open, because field belongs to the menu.
    if (c.menuStays) {
      EXPECT_FALSE(field->isFocused());
    }
    // The typed letters must survive however the editing ended, including when the menu closed.
    EXPECT_EQ(God().Name(), "PlayerZoe");
    // The settings case leaves two windows open and the shop case another one; the next round must
    // start with none.
    for (GameObject* open : Ui().Windows()) Ui().CloseWindow(open, true, false);
    Seconds(0.3f);
  }
}

// A tap on the field being edited keeps the editing going.
TEST_F(MainMenuWindowTest, ATapOnTheEditedFieldKeepsItsFocus) {
  GameObject* menu = Open();
  auto* field = Part(menu, "UserNameInputField")->GetComponent<engine::ui::InputField>();
  ClickOn(menu, "UserNameInputField");
  ClickOn(menu, "UserNameInputField");
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(Ui().HasWindow<MainMenuWindow>());
}

TEST_F(MainMenuWindowTest, TheMenuShowsTheLevelNumber) {
  GameObject* menu = Open();
  // The stored index counts from zero, so index 0 reads "Level 1".
  EXPECT_EQ(Part(menu, "Level")->GetComponent<engine::ui::Text>()->text(),
            "Level " + std::to_string(God().CurrentLevelIndex() + 1));
}

TEST_F(MainMenuWindowTest, ShopBadgeAppearsWhenTheCoinsReachAPrice) {
  God().SetResourceAmount("Coins", 0);
  GameObject* menu = Open();
  EXPECT_FALSE(Part(menu, "ShopButton.RedBadge")->activeSelf());
  // Having exactly the price is enough, and the badge must follow while the menu stays open,
  // without reopening it.
  God().SetResourceAmount("Coins", Static().ShopData.GetPrice(game::SkinType::Skin));
  EXPECT_TRUE(Part(menu, "ShopButton.RedBadge")->activeSelf());
}

TEST_F(MainMenuWindowTest, SettingsOpenOverTheMenuWithTheShield) {
  GameObject* menu = Open();
  ClickOn(menu, "SettingsButton");
  EXPECT_TRUE(Ui().HasWindow<game::SettingsWindow>());
  EXPECT_TRUE(Ui().HasWindow<MainMenuWindow>());
  EXPECT_TRUE(Ui().Shield()->activeSelf());
  // The menu is still in the list, so the settings, opened last, are at the back.
  GameObject* settings = Ui().Windows().back();
  EXPECT_TRUE(Shown(settings, "SoundButton.EnabledIcon"));
  EXPECT_FALSE(Shown(settings, "SoundButton.DisabledIcon"));
}

TEST_F(MainMenuWindowTest, PlayClosesTheMenu) {
  GameObject* menu = Open();
  ClickOn(menu, "ContinueButton");
  EXPECT_FALSE(Ui().HasWindow<MainMenuWindow>());
}

TEST_F(MainMenuWindowTest, AMissingPartIsOneLineNamingTheTemplateAndThePart) {
  // The capture has to exist before the window opens, since the lines are logged during opening.
  testsupport::LogCapture log;
  auto bare = std::make_shared<const nlohmann::json>(nlohmann::json::parse(R"({
    "name": "MainMenuWindow", "components": [{"type": "MainMenuWindow"}],
    "children": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]}]})"));
  // A template without its parts must still give a window, and the first missing part must not
  // keep the second from being reported.
  ASSERT_NE(Ui().OpenWindow(typeid(MainMenuWindow), bare, 0, true), nullptr);
  EXPECT_TRUE(log.Contains("Prefabs/Windows/MainMenuWindow: missing part ContinueButton"));
  EXPECT_TRUE(log.Contains("Prefabs/Windows/MainMenuWindow: missing part UserNameInputField"));
}

}  // namespace mainmenutest
