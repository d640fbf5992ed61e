/*
 * Checks small windows and stand-alone widgets by what they show after a few frames of play. The
 * window tests open real windows through the UI manager, while most widget tests build a little
 * object tree from inline JSON, so the layout a check depends on stands beside it. Child indexes,
 * sizes and positions in the expectations come from those templates and have to change with them.
 * Expected pixel values assume a screen of 720 x 1280 whose y axis points up.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/data/dynamic/UserItemData.h"
#include "core/ui/SimpleList.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/CanvasSafeAreaResizer.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/NoInternetWindow.h"
#include "game/ui/OffscreenIndicator.h"
#include "game/ui/StartWindow.h"
#include "game/ui/TargetIndicator.h"
#include "game/ui/UIExtensions.h"
#include "support/WindowFixture.h"

namespace smallwindowstest {

using engine::GameObject;
using nlohmann::json;

class SmallWindowsTest : public testsupport::WindowFixture {};

TEST_F(SmallWindowsTest, NoInternetOkBringsTheMenuBackBeneathAndCloses) {
  GameObject* w = Ui().OpenWindow<game::NoInternetWindow>();
  Seconds(0.5f);
  ClickOn(w, "OkButton");
  EXPECT_FALSE(Ui().HasWindow<game::NoInternetWindow>());
  // Stops the test here if the menu is missing, since front() on an empty window list would be
  // undefined.
  ASSERT_TRUE(Ui().HasWindow<game::MainMenuWindow>());
  // The front of the list is the lowest window, so this checks the menu's place in the stack and
  // not just that it exists.
  EXPECT_EQ(Ui().Windows().front()->GetComponent<game::MainMenuWindow>() != nullptr, true);
}

TEST_F(SmallWindowsTest, StartBannerClosesItselfAfterFourSecondsOfGameTime) {
  Ui().OpenWindow<game::StartWindow>();
  // The two waits bracket the limit: still open at 3.9 s, gone by 4.1 s. The distance to 4 s on
  // either side leaves room for frame steps.
  Seconds(3.9f);
  EXPECT_TRUE(Ui().HasWindow<game::StartWindow>());
  Seconds(0.2f);
  EXPECT_FALSE(Ui().HasWindow<game::StartWindow>());
}

TEST_F(SmallWindowsTest, ANotchReanchorsTheSafeAreaPanelsOnTheNextFrame) {
  GameObject* menu = Ui().OpenWindow<game::MainMenuWindow>(0);
  Frames(1);
  auto* panel = Part(menu, "SafeArea")->GetComponent<engine::ui::RectTransform>();
  EXPECT_EQ(panel->anchorMax, engine::Vector2(1, 1));
  // The rectangle starts 40 px above the bottom and ends at 40 + 1160 = 1200, leaving 80 px at the
  // top. As fractions of 1280 the anchors become 0.03125 and 0.9375, while the full width keeps
  // the x anchor at 1.
  engine::Screen::SetSafeArea({0, 40, 720, 1160});  // a notch on top, a bar at the bottom
  Frames(1);
  EXPECT_NEAR(panel->anchorMin.y, 40.f / 1280, 1e-6f);
  EXPECT_NEAR(panel->anchorMax.y, 1200.f / 1280, 1e-6f);
  EXPECT_FLOAT_EQ(panel->anchorMax.x, 1.f);
  // The name field hangs from the panel's top, below the notch.
  Frames(1);
  const engine::Rect field = Part(menu, "UserNameInputField")->GetComponent<engine::ui::RectTransform>()->screenRect();
  // With y pointing up, y + height is the field's upper edge. Half a pixel is allowed for
  // rounding.
  EXPECT_LT(field.y + field.height, 1200.5f);
}

// ---- widgets built from inline templates

class WidgetsTest : public testsupport::WindowFixture {
 protected:
  // Instantiates the template and runs one frame, so that the components have had an update before
  // a test looks at them. Malformed JSON makes the parse throw, which fails the test.
  GameObject* Build(const char* text) {
    GameObject* go = engine::Instantiate(json::parse(text));
    Frames(1);
    return go;
  }
};

TEST_F(WidgetsTest, ACounterHidingAtZeroStaysHiddenUntilActivatedAgain) {
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide);
    God().SetResourceAmount("Coins", 0);
    json t = json::parse(R"({"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Text"},
        {"type": "ResourceCounter", "Field": "Coins", "ResourceIdent": "Coins"}]})");
    // Index 2 is the ResourceCounter, so the order of the components in the template above
    // matters.
    t["components"][2]["HideOnZero"] = hide;
    // Instantiated directly and not through Build, so the counter has to be right before any frame
    // has run.
    GameObject* counter = engine::Instantiate(t);
    EXPECT_EQ(counter->activeSelf(), !hide);
    // Holds in both passes: a counter that hides itself has still written its zero first.
    EXPECT_EQ(counter->GetComponent<engine::ui::Text>()->text(), "0");
    God().SetResourceAmount("Coins", 5);
    EXPECT_EQ(counter->activeSelf(), !hide);  // a hidden counter no longer listens
    counter->SetActive(true);
    // Activation has to read the amount again. In the hiding pass the change to 5 went unheard,
    // and the text would otherwise still be "0".
    EXPECT_EQ(counter->GetComponent<engine::ui::Text>()->text(), "5");
    // Removed at once, so that the counter is no longer there when the next pass sets the coins
    // back to 0.
    engine::Object::DestroyImmediate(counter);
  }
}

TEST_F(WidgetsTest, AListRebuildsOnlyForAnotherCollectionAndPutsDelimitersBetween) {
  GameObject* go = Build(R"({"name": "Rewards", "components": [{"type": "RectTransform"},
      {"type": "SimpleList", "ListItemTemplate": "Item", "ListDelimiterTemplate": "Plus"}],
      "children": [
        {"name": "Item", "components": [{"type": "RectTransform"}, {"type": "UserItemDataRenderer"}],
         "children": [{"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                      {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
        {"name": "Plus", "components": [{"type": "RectTransform"}]}]})");
  auto* list = go->GetComponent<core::SimpleList>();
  // Both templates stay in the tree as inactive children 0 and 1, so what the list creates starts
  // at index 2.
  EXPECT_FALSE(go->transform().GetChild(0)->gameObject()->activeSelf());
  EXPECT_FALSE(go->transform().GetChild(1)->gameObject()->activeSelf());
  auto items = core::MakeListData(std::vector<core::UserItemData>{
      {core::ChestPartItemType::Resource, "Coins", 50}, {core::ChestPartItemType::Resource, "Coins", 7},
      {core::ChestPartItemType::Resource, "Coins", 3}});
  list->SetData(items);
  std::vector<std::string> shown;
  for (size_t i = 2; i < go->transform().childCount(); ++i) {
    GameObject* child = go->transform().GetChild(i)->gameObject();
    const bool item = child->name() == "Item";
    // Writes an item as its count and a delimiter as its name, which puts contents and order into
    // one list. Three items give five entries, with no delimiter before the first or after the
    // last.
    shown.push_back(item ? child->transform().Find("Count")->gameObject()->GetComponent<engine::ui::Text>()->text()
                         : child->name());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"50", "Plus", "7", "Plus", "3"}));
  GameObject* first = go->transform().GetChild(2)->gameObject();
  list->SetData(items);  // the same collection: the items stay
  // Compares the object's address, since rebuilt items would show the same texts and go unnoticed.
  EXPECT_EQ(go->transform().GetChild(2)->gameObject(), first);
  list->SetData(core::MakeListData(std::vector<core::UserItemData>{{core::ChestPartItemType::Resource, "Coins", 1}}));
  // Two templates and one item. The old five children must be gone within the call, and a single
  // item gets no delimiter.
  EXPECT_EQ(go->transform().childCount(), 3u);
}

// A 400 x 400 view over 1200 x 1200 content with a small target at (x, y) of the content.
TEST_F(WidgetsTest, NormalizedPositionCentresTheTargetOnBothAxes) {
  GameObject* go = Build(R"({"name": "Scroll", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
      {"name": "View", "components": [{"type": "RectTransform", "anchor": [0, 0], "pivot": [0, 0], "sizeDelta": [400, 400]},
        {"type": "ScrollRect", "content": "Content", "viewport": "View"}], "children": [
        {"name": "Content", "components": [{"type": "RectTransform", "anchor": [0, 0], "pivot": [0, 0], "sizeDelta": [1200, 1200]}],
         "children": [{"name": "Target", "components": [{"type": "RectTransform", "anchor": [0, 0], "pivot": [0.5, 0.5], "sizeDelta": [10, 10]}]}]}]}]})");
  auto* scroll = core::SceneObjectUtils::FindDescendant(go, "View")->GetComponent<engine::ui::ScrollRect>();
  auto* target = core::SceneObjectUtils::FindDescendant(go, "Target")->GetComponent<engine::ui::RectTransform>();
  using Axis = game::UIExtensions::Axis;
  struct Case {
    float at;
    float expected;
  };
  // Centred at 200 (the view's centre at position 0) is 0; at 1000 it is 1; in between, linear.
  for (const Case& c : {Case{200, 0}, Case{600, 0.5f}, Case{1000, 1}, Case{1150, 1}, Case{50, 0}}) {
    SCOPED_TRACE(c.at);
    // Each case starts from the same scroll position, so no case depends on the one before it.
    scroll->SetHorizontalNormalizedPosition(0);
    scroll->SetVerticalNormalizedPosition(0);
    target->anchoredPosition = {c.at, c.at};
    // No frame runs between moving the target and measuring it, so its rectangle has to be brought
    // up to date by hand.
    target->ForceUpdate();
    EXPECT_NEAR(game::UIExtensions::GetNormalizedPosition(*scroll, *target, Axis::Horizontal), c.expected, 1e-4f);
    EXPECT_NEAR(game::UIExtensions::GetNormalizedPosition(*scroll, *target, Axis::Vertical), c.expected, 1e-4f);
  }
}

TEST_F(WidgetsTest, EdgeArrowMirrorsATargetBehindTheCameraAndHidesForOneOnScreen) {
  GameObject* cameraGo = GameObject::Create("Main Camera");
  auto* camera = cameraGo->AddComponent<engine::Camera>();
  const engine::Vector3 ahead{0, 0, 10}, behind{0, 0, -10};
  // Asks the camera which z direction lies in front of it, so the test holds whichever way an
  // unrotated camera looks.
  const bool aheadIsFront = camera->WorldToScreenPoint(ahead).z > 0;
  GameObject* target = GameObject::Create("Target");
  GameObject* go = Build(R"({"name": "Hud", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
      {"name": "Arrow", "components": [{"type": "RectTransform", "sizeDelta": [40, 40]}]}]})");
  auto* indicator = go->AddComponent<game::TargetIndicator>();
  indicator->Target = target;
  indicator->Indicator = core::SceneObjectUtils::FindDescendant(go, "Arrow")->GetComponent<engine::ui::RectTransform>();
  GameObject* arrow = indicator->Indicator->gameObject();

  // Behind, a little right and down: the projection flips it, the mirror puts it back on its own
  // side, clamped 50 px inside the corner.
  target->transform().SetPosition((aheadIsFront ? behind : ahead) + engine::Vector3{30, -30, 0});
  Frames(2);
  ASSERT_TRUE(arrow->activeSelf());
  const engine::Vector2 p = indicator->Indicator->screenRect().center();
  // The lower right corner of the 720 x 1280 screen, moved in by 50 px on both axes: (670, 50).
  EXPECT_NEAR(p.x, 720 - 50, 0.5f);
  EXPECT_NEAR(p.y, 50, 0.5f);
  // An arrow too big for the buffer, turned towards the corner, stands farther in and stays whole.
  indicator->Indicator->sizeDelta = {160, 160};
  Frames(2);
  const engine::Rect big = indicator->Indicator->screenRect();
  // Even unturned, half of 160 is 80 px, more than the 50 px buffer. At 45 degrees the box would
  // be about 226 px wide and reach 113 px from its centre, so a centre only 50 px inside the edge
  // would push the arrow off the screen.
  EXPECT_GT(big.width, 160.5f);  // turned: its box is wider than the arrow
  EXPECT_GE(big.x, -0.5f);
  EXPECT_GE(big.y, -0.5f);
  EXPECT_LE(big.x + big.width, 720.5f);
  EXPECT_LE(big.y + big.height, 1280.5f);
  indicator->Indicator->sizeDelta = {40, 40};

  target->transform().SetPosition(aheadIsFront ? ahead : behind);
  Frames(2);
  EXPECT_FALSE(arrow->activeSelf());
  // Moved behind the camera again before it is switched off, so being in view cannot be what keeps
  // the arrow hidden.
  target->transform().SetPosition((aheadIsFront ? behind : ahead));
  target->SetActive(false);
  Frames(2);
  EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(WidgetsTest, OffscreenPointerStandsAtItsOwnerAndFacesItsTarget) {
  GameObject* owner = GameObject::Create("Owner");
  GameObject* target = GameObject::Create("Target");
  owner->transform().SetPosition({1, 0, 2});
  target->transform().SetPosition({1, 0, 7});
  auto* pointer = GameObject::Create("Pointer")->AddComponent<game::OffscreenIndicator>();
  pointer->SetOwner(owner);
  pointer->SetTarget(target);
  EXPECT_EQ(pointer->transform().position(), engine::Vector3(1, 0, 2));  // at once, not a step later
  // Owner and target differ only by 5 along z, so the direction has to be (0, 0, 1).
  const engine::Vector3 facing = pointer->transform().forward();
  EXPECT_NEAR(facing.z, 1.f, 1e-4f);
  owner->transform().SetPosition({-3, 0, 2});
  Frames(3);  // physics steps follow the owner
  EXPECT_NEAR(pointer->transform().position().x, -3.f, 1e-4f);
  // From (-3, 0, 2) to (1, 0, 7) the direction is (4, 0, 5), whose x is about 0.62 at unit length.
  // A pointer that moved without turning would still have 0 here.
  EXPECT_GT(pointer->transform().forward().x, 0.5f);
}

}  // namespace smallwindowstest
