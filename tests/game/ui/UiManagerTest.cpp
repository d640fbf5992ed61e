/*
 * Checks how the UI manager stacks, fades, shields and closes windows, using real window classes.
 * A window's sorting order is 500 plus 100 for each place above the bottom, and the one shared
 * shield sits one below the topmost window that needs it. Opening fades the shield first and the
 * window after it; closing runs the other way round. A closed window leaves the manager's list at
 * once while its object lives on until the fade ends, so the tests hold a Ref to see when it is
 * destroyed. Timings are bracketed by short waits and not read from the manager.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/ui/DialogWindow.h"
#include "core/ui/WarningWindow.h"
#include "engine/ui/Text.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/StartWindow.h"
#include "support/LogCapture.h"
#include "support/WindowFixture.h"

namespace uimanagertest {

using core::DialogWindow;
using core::WarningWindow;
using engine::GameObject;
using game::MainMenuWindow;

class UiManagerTest : public testsupport::WindowFixture {
 protected:
  GameObject* Shield() { return Ui().Shield(); }
};

TEST_F(UiManagerTest, ShieldFadesInFirstAndTheWindowFollowsOneFadeLater) {
  Ui().OpenWindow<MainMenuWindow>(0);
  GameObject* warning = Ui().OpenWindow<WarningWindow>();
  ASSERT_NE(warning, nullptr);
  EXPECT_TRUE(Shield()->activeSelf());
  // The warning is second from the bottom, so 500 + 100 = 600. The shield at 599 lies above the
  // menu at 500 and below the warning.
  EXPECT_EQ(Order(warning), 600);
  EXPECT_EQ(Order(Shield()), 599);

  Frames(5);  // ~0.08 s: the shield is on its way, the window still waits
  // The checks at about 0.08 s and 0.2 s hold the shield's fade between those two times, whatever
  // its exact length.
  EXPECT_GT(Alpha(Shield()), 0.2f);
  EXPECT_LT(Alpha(Shield()), 1.f);
  EXPECT_FLOAT_EQ(Alpha(warning), 0.f);
  Seconds(0.12f);  // ~0.2 s
  EXPECT_FLOAT_EQ(Alpha(Shield()), 1.f);
  EXPECT_GT(Alpha(warning), 0.f);
  // About 0.35 s in all, by which time both fades, one after the other, must be over.
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(Alpha(warning), 1.f);
}

TEST_F(UiManagerTest, FadesRunOnRealTimeWithTheGameClockStopped) {
  engine::Time::SetTimeScale(0);  // slow motion at its extreme
  GameObject* warning = Ui().OpenWindow<WarningWindow>();
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Alpha(Shield()), 1.f);
  EXPECT_FLOAT_EQ(Alpha(warning), 1.f);
  // The Ref turns false once the object is destroyed, which the raw pointer could not show.
  engine::Ref<GameObject> ref(warning);
  Ui().CloseWindow<WarningWindow>();
  Seconds(0.5f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(Shield()->activeSelf());
  // The scale is set through a static call, so it is put back. The checks above are EXPECTs, so a
  // failed one still gets here.
  engine::Time::SetTimeScale(1);
}

TEST_F(UiManagerTest, ASecondShieldWindowTakesTheShieldAndRestartsItsFade) {
  Ui().OpenWindow<WarningWindow>();
  Seconds(0.5f);
  ASSERT_FLOAT_EQ(Alpha(Shield()), 1.f);
  GameObject* dialog = Ui().OpenWindow<DialogWindow>();
  // No frame has run since the dialog opened, so the shield drops from 1 to 0 within OpenWindow.
  EXPECT_FLOAT_EQ(Alpha(Shield()), 0.f);
  EXPECT_EQ(Order(dialog), 600);
  EXPECT_EQ(Order(Shield()), 599);
}

TEST_F(UiManagerTest, ClosingTheLastShieldWindowFadesItThenTheShield) {
  Ui().OpenWindow<MainMenuWindow>(0);
  GameObject* warning = Ui().OpenWindow<WarningWindow>();
  engine::Ref<GameObject> warningRef(warning);
  Seconds(0.5f);
  Ui().CloseWindow<WarningWindow>();
  EXPECT_FALSE(Ui().HasWindow<WarningWindow>());
  // A closing window takes no input, even before it has faded.
  EXPECT_FALSE(Part(warning, "Canvas")->GetComponent<engine::ui::CanvasGroup>()->interactable);
  Frames(5);
  // The raw pointer can still be read here because the window is in mid-fade; after the next wait
  // only the Ref may be used.
  EXPECT_LT(Alpha(warning), 1.f);
  EXPECT_FLOAT_EQ(Alpha(Shield()), 1.f);  // the shield waits one fade time
  Seconds(0.12f);
  EXPECT_FALSE(warningRef);  // faded out and destroyed
  // At about 0.2 s the window is gone and the shield is partly faded; by 0.4 s the shield has to
  // be inactive.
  EXPECT_LT(Alpha(Shield()), 1.f);
  EXPECT_TRUE(Shield()->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(Shield()->activeSelf());
}

TEST_F(UiManagerTest, ClosingOneOfTwoShieldWindowsKeepsTheShieldBelowTheOther) {
  Ui().OpenWindow<WarningWindow>();
  Ui().OpenWindow<DialogWindow>();
  EXPECT_EQ(Order(Shield()), 599);
  Ui().CloseWindow<DialogWindow>();
  Seconds(1);
  EXPECT_TRUE(Shield()->activeSelf());
  EXPECT_FLOAT_EQ(Alpha(Shield()), 1.f);
  // The warning is at the bottom again with order 500, so the shield has to come down from 599 to
  // 499.
  EXPECT_EQ(Order(Shield()), 499);
}

TEST_F(UiManagerTest, OpeningAtIndexZeroPutsTheWindowAtTheBottom) {
  GameObject* warning = Ui().OpenWindow<WarningWindow>();
  GameObject* dialog = Ui().OpenWindow<DialogWindow>();
  // Inserting at the bottom lifts the others by one place: the warning goes from 500 to 600 and
  // the dialog from 600 to 700. The shield has to follow the dialog, from 599 to 699.
  GameObject* menu = Ui().OpenWindow<MainMenuWindow>(0);
  EXPECT_EQ(Ui().Windows(), (std::vector<GameObject*>{menu, warning, dialog}));
  EXPECT_EQ(Order(menu), 500);
  EXPECT_EQ(Order(warning), 600);
  EXPECT_EQ(Order(dialog), 700);
  EXPECT_EQ(Order(Shield()), 699);
}

TEST_F(UiManagerTest, ClosingAClassThatIsNotOpenDoesNothingAndLogsNothing) {
  testsupport::LogCapture log;
  Ui().CloseWindow<WarningWindow>();
  // The overload that takes a window accepts null and treats it like a class that isn't open.
  Ui().CloseWindow(nullptr, true, true);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_FALSE(Shield()->activeSelf());
}

TEST_F(UiManagerTest, AClassMayBeOpenedAgainWhileItsLastWindowFadesOut) {
  GameObject* first = Ui().OpenWindow<WarningWindow>();
  engine::Ref<GameObject> firstRef(first);
  Seconds(0.5f);
  Ui().CloseWindow<WarningWindow>();
  GameObject* second = Ui().OpenWindow<WarningWindow>();
  // Closing took the first window off the list at once, so opening builds a new object and does
  // not hand back the fading one.
  EXPECT_NE(second, first);
  EXPECT_TRUE(firstRef);  // still fading
  EXPECT_TRUE(Ui().HasWindow<WarningWindow>());
  Seconds(0.5f);
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(Ui().Windows(), (std::vector<GameObject*>{second}));
  EXPECT_TRUE(Shield()->activeSelf());  // the new window keeps it
}

// Decided: a second opening of an open class returns the open window and builds nothing.
TEST_F(UiManagerTest, OpeningAnOpenClassAgainReturnsTheOpenWindow) {
  testsupport::LogCapture log;
  GameObject* first = Ui().OpenWindow<WarningWindow>();
  // Counted after the first opening, so a second window built by mistake would raise the number.
  const size_t children = Ui().transform().childCount();
  EXPECT_EQ(Ui().OpenWindow<WarningWindow>(), first);
  EXPECT_EQ(Ui().transform().childCount(), children);
  EXPECT_EQ(Ui().Windows().size(), 1u);
  EXPECT_TRUE(log.Contains("UiManager: OpenWindow WarningWindow is already open"));
}

TEST_F(UiManagerTest, OpenAndCloseAreLoggedByClassName) {
  testsupport::LogCapture log;
  Ui().OpenWindow<WarningWindow>();
  Ui().CloseWindow<WarningWindow>();
  EXPECT_TRUE(log.Contains("UiManager: OpenWindow WarningWindow"));
  EXPECT_TRUE(log.Contains("UiManager: CloseWindow WarningWindow"));
}

TEST_F(UiManagerTest, AWindowWithoutACanvasGroupOpensAndClosesAtOnce) {
  // The Canvas node has no CanvasGroup, so there is no alpha to fade. The template is passed in
  // directly with the window's type.
  auto bare = std::make_shared<const nlohmann::json>(nlohmann::json::parse(R"({
    "name": "StartWindow", "components": [{"type": "StartWindow"}],
    "children": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]}]})"));
  GameObject* window = Ui().OpenWindow(typeid(game::StartWindow), bare, -1, true);
  ASSERT_NE(window, nullptr);
  engine::Ref<GameObject> ref(window);
  Ui().CloseWindow<game::StartWindow>();
  Frames(1);  // destroyed at the end of the frame it closed in
  EXPECT_FALSE(ref);
}

TEST_F(UiManagerTest, TheShieldTakesTouchesMeantForTheWindowsBeneath) {
  GameObject* menu = Ui().OpenWindow<MainMenuWindow>(0);
  Ui().OpenWindow<WarningWindow>();
  Seconds(0.5f);
  // The same click is made again once the shield is gone. That second click closes the menu, which
  // shows that the shield, and not the button, stopped this one.
  ClickOn(menu, "ContinueButton");  // under the shield
  EXPECT_TRUE(Ui().HasWindow<MainMenuWindow>());
  Ui().CloseWindow<WarningWindow>();
  // The shield stays active for a while after its window closes, more than 0.2 s but less than 0.4
  // s, so the second click has to wait for it.
  Seconds(0.5f);
  ClickOn(menu, "ContinueButton");
  EXPECT_FALSE(Ui().HasWindow<MainMenuWindow>());
}

TEST_F(UiManagerTest, InfoWindowShowsTheTemplateTitleAndTheGivenDescription) {
  GameObject* go = Ui().OpenWindow<WarningWindow>();
  auto* warning = go->GetComponent<WarningWindow>();
  auto* title = Part(go, "Title")->GetComponent<engine::ui::Text>();
  auto* description = Part(go, "Description")->GetComponent<engine::ui::Text>();
  // The template's placeholder text stands until a description is set.
  EXPECT_EQ(description->text(), "...");
  warning->SetDescriptionText("Chests are closed for maintenance");
  Frames(1);
  EXPECT_EQ(description->text(), "Chests are closed for maintenance");
  EXPECT_EQ(title->text(), "Oops");  // the template's localised title
  int yes = 0;
  warning->SetYesCallback([&yes] { ++yes; });
  Seconds(0.5f);
  // One click has to do both: run the callback once and close the window.
  ClickOn(go, "YesButton");
  EXPECT_EQ(yes, 1);
  EXPECT_FALSE(Ui().HasWindow<WarningWindow>());
}

TEST_F(UiManagerTest, TheCloseButtonClosesThroughTheWindowsOwnClose) {
  GameObject* go = Ui().OpenWindow<DialogWindow>();
  int closed = 0;
  // Counting the event shows that the button goes through the window's own close, and that it
  // fires once per click.
  go->GetComponent<DialogWindow>()->OnClosed.Subscribe([&closed] { ++closed; });
  Seconds(0.5f);
  ClickOn(go, "CloseButton");
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Ui().HasWindow<DialogWindow>());
}

}  // namespace uimanagertest
