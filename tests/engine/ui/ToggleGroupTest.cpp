/*
 * Checks that toggles sharing a group act like radio buttons, with the old one switched off and
 * reported before the new one. The set-up builds three toggles in a row, joins them to one group
 * and records their changes by name in a shared list. It then ticks once, which turns the first
 * toggle on, and clears the list, so a test sees only the events it causes itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace uitest {

class ToggleGroupTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* canvas = MakeCanvas();
    group = canvas->AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      const std::string name = "Tab" + std::to_string(i);
      Toggle* t = MakeWith<Toggle>(canvas, name, {float(i) * 200, 0, 200, 100});
      t->graphic = MakeImage(t->gameObject(), name + "Check", {0, 0, 50, 50})->gameObject();
      t->SetGroup(group);
      // The name is captured by value, as the loop's string is gone by the time a toggle reports.
      t->onValueChanged.Subscribe([this, name](bool on) { events.push_back(name + (on ? " on" : " off")); });
      tabs.push_back(t);
    }
    Frame();  // the group starts: its first toggle goes on
    events.clear();
  }
  // The middle of a tab: the third spans 400 to 600 across, so its point is (500, 50).
  Vector2 At(int i) const { return {float(i) * 200 + 100, 50}; }
  std::vector<bool> States() const {
    std::vector<bool> s;
    for (Toggle* t : tabs) s.push_back(t->isOn());
    return s;
  }

  ToggleGroup* group = nullptr;
  std::vector<Toggle*> tabs;
  std::vector<std::string> events;
};

TEST_F(ToggleGroupTest, StartsWithTheFirstToggleOn) {
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(tabs[0]->graphic->activeSelf());
  EXPECT_FALSE(tabs[1]->graphic->activeSelf());
}

TEST_F(ToggleGroupTest, ClickingAnotherToggleSwitchesExclusivelyOldHandlerFirst) {
  Click(At(2));
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(events, (std::vector<std::string>{"Tab0 off", "Tab2 on"}));
  EXPECT_FALSE(tabs[0]->graphic->activeSelf());
  EXPECT_TRUE(tabs[2]->graphic->activeSelf());
}

// A click on the only toggle that is on must change nothing and report nothing, not send an off
// followed by an on.
TEST_F(ToggleGroupTest, TheOnlyToggleOnStaysOnUnlessSwitchingOffIsAllowed) {
  Click(At(0));
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(events.empty());

  group->allowSwitchOff = true;
  Click(At(0));
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(events, (std::vector<std::string>{"Tab0 off"}));
}

// The quiet call also silences Tab0, which the group switches off. The normal call after it
// reports both sides again, which shows that the group kept track of Tab1.
TEST_F(ToggleGroupTest, SettingWithoutNotifyStaysQuietButKeepsTheGroupExclusive) {
  tabs[1]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(events.empty());
  tabs[2]->SetIsOn(true);
  EXPECT_EQ(events, (std::vector<std::string>{"Tab1 off", "Tab2 on"}));
}

// Tab0 is still on from the set-up, so the first click leaves two toggles on and the second turns
// Tab0 off.
TEST_F(ToggleGroupTest, WithoutAGroupTogglesFlipFreely) {
  for (Toggle* t : tabs) t->SetGroup(nullptr);
  Click(At(1));
  Click(At(0));
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(events, (std::vector<std::string>{"Tab1 on", "Tab0 off"}));
}

}  // namespace uitest
