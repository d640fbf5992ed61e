/*
 * Checks which object the pointer hits when several overlap: the order of siblings and canvases,
 * and the settings that let the pointer through. The tests build small trees in canvas units equal
 * to pixels and ask HitAt for the name of the topmost taker. HitAt runs the UI's input processing
 * before it casts, so a setting changed between two checks counts without a tick.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"

namespace uitest {

class RaycastTest : public UiFixture {};

TEST_F(RaycastTest, LaterSiblingsAndChildrenAreOnTop) {
  GameObject* canvas = MakeCanvas();
  Image* back = MakeImage(canvas, "Back", {0, 0, 400, 400});
  MakeImage(back->gameObject(), "BackChild", {0, 0, 100, 100});
  // Front covers 200 to 600 and Back 0 to 400, so (300, 300) lies in both and the later sibling
  // has to win.
  MakeImage(canvas, "Front", {200, 200, 400, 400});
  EXPECT_EQ(HitAt({50, 50}), "BackChild");
  EXPECT_EQ(HitAt({150, 150}), "Back");
  EXPECT_EQ(HitAt({300, 300}), "Front");
  EXPECT_EQ(HitAt({700, 700}), "");
}

// High is created first, so hierarchy order alone would put Low on top; order 10 against 0
// reverses that, and -1 gives it back.
TEST_F(RaycastTest, CanvasSortingOrderBeatsHierarchyOrder) {
  GameObject* high = MakeCanvas("High", 10);
  GameObject* low = MakeCanvas("Low", 0);
  MakeImage(high, "OnHigh", {0, 0, 300, 300});
  MakeImage(low, "OnLow", {0, 0, 300, 300});
  EXPECT_EQ(HitAt({10, 10}), "OnHigh");
  high->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(HitAt({10, 10}), "OnLow");
  // Equal orders: the later root is on top.
  high->GetComponent<Canvas>()->sortingOrder = 0;
  EXPECT_EQ(HitAt({10, 10}), "OnLow");
}

// Until it overrides the sorting, a nested canvas ranks with its root: order 0 for A loses to 5
// for B. With an order of its own, 6 beats 5.
TEST_F(RaycastTest, OverrideSortingLiftsANestedCanvasAboveOthers) {
  GameObject* a = MakeCanvas("A", 0);
  GameObject* b = MakeCanvas("B", 5);
  GameObject* popup = MakeRect(a, "Popup", {0, 0, 200, 200})->gameObject();
  MakeImage(popup, "PopupImage", {0, 0, 200, 200});
  MakeImage(b, "Cover", {0, 0, 400, 400});
  auto* nested = popup->AddComponent<Canvas>();
  // The nested canvas gets its own raycaster, as a canvas without an enabled one lets the pointer
  // through.
  popup->AddComponent<GraphicRaycaster>();
  EXPECT_EQ(HitAt({10, 10}), "Cover");  // draws with A, under B
  nested->overrideSorting = true;
  nested->sortingOrder = 6;
  EXPECT_EQ(HitAt({10, 10}), "PopupImage");
}

// Each setting is put back before the next is tried, so a miss can be traced to a single cause.
TEST_F(RaycastTest, WhatDoesNotTakeThePointerLetsItThrough) {
  GameObject* canvas = MakeCanvas();
  MakeImage(canvas, "Under", {0, 0, 400, 400});
  Image* over = MakeImage(canvas, "Over", {0, 0, 400, 400});
  EXPECT_EQ(HitAt({10, 10}), "Over");

  over->raycastTarget = false;
  EXPECT_EQ(HitAt({10, 10}), "Under");
  over->raycastTarget = true;

  auto* group = over->gameObject()->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_EQ(HitAt({10, 10}), "Under");
  group->blocksRaycasts = true;
  group->alpha = 0;  // invisible still blocks
  group->interactable = false;
  EXPECT_EQ(HitAt({10, 10}), "Over");

  over->SetEnabled(false);
  EXPECT_EQ(HitAt({10, 10}), "Under");
  over->SetEnabled(true);
  over->gameObject()->SetActive(false);
  EXPECT_EQ(HitAt({10, 10}), "Under");
}

TEST_F(RaycastTest, ACanvasWithoutAnEnabledRaycasterIsTransparentToThePointer) {
  GameObject* low = MakeCanvas("Low", 0);
  GameObject* high = MakeCanvas("High", 1);
  MakeImage(low, "LowImage", {0, 0, 300, 300});
  MakeImage(high, "HighImage", {0, 0, 300, 300});
  high->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  EXPECT_EQ(HitAt({10, 10}), "LowImage");
}

// Deep has no blocking setting of its own and takes it from Panel's group two levels up. Once
// Inner's group ignores its parents, the search stops there and Inner's own default, blocking,
// applies.
TEST_F(RaycastTest, GroupBlockingIsInheritedUnlessAGroupIgnoresItsParents) {
  GameObject* canvas = MakeCanvas();
  MakeImage(canvas, "Under", {0, 0, 400, 400});
  RectTransform* panel = MakeRect(canvas, "Panel", {0, 0, 400, 400});
  panel->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  RectTransform* inner = MakeRect(panel->gameObject(), "Inner", {0, 0, 400, 400});
  MakeImage(inner->gameObject(), "Deep", {0, 0, 400, 400});
  EXPECT_EQ(HitAt({10, 10}), "Under");
  inner->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
  EXPECT_EQ(HitAt({10, 10}), "Deep");
}

TEST_F(RaycastTest, MasksClipHitsToTheirRectangle) {
  GameObject* canvas = MakeCanvas();
  MakeImage(canvas, "Under", {0, 0, 600, 600});
  RectTransform* view = MakeRect(canvas, "View", {100, 100, 200, 200});
  view->gameObject()->AddComponent<RectMask2D>();
  // Relative to the view at (100, 100) this covers 0 to 500 on the canvas. Both (50, 50) and (350,
  // 350) are therefore inside Content, and only the mask, 100 to 300, keeps them from hitting it.
  MakeImage(view->gameObject(), "Content", {-100, -100, 500, 500});  // sticks out of the view
  EXPECT_EQ(HitAt({150, 150}), "Content");
  EXPECT_EQ(HitAt({50, 50}), "Under");
  EXPECT_EQ(HitAt({350, 350}), "Under");
}

}  // namespace uitest
