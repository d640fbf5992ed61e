/*
 * Checks how anchors, pivot, size and offset become a rectangle, how scale and rotation act on it,
 * and how a layout group places its children. The first test walks a table of cases over one
 * parent; the others build trees of their own. Rectangles are compared only after a recomputation,
 * by ForceUpdate on the element or by a whole frame where a layout group has to run. Heights grow
 * upwards, so a rectangle's x and y name its bottom-left corner.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"

namespace uitest {

namespace {

// The size is the span between the anchors plus sizeDelta. The pivot lands on the point that lies
// its own fraction of the way between the anchors, moved by anchoredPosition, and the corner is
// that point less pivot times size.
struct LayoutCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect expected;  // canvas units, in a 1000 x 500 parent at (100, 50)
};

// `what` names the table row or step in the failure message, as many cases share these four
// checks.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

}  // namespace

class RectLayoutTest : public UiFixture {};

TEST_F(RectLayoutTest, AnchorsPivotSizeAndPositionPlaceTheRectangle) {
  // For the pinned top-right case the anchor is the parent's corner (1100, 550); the offset moves
  // it to (1090, 530), and the pivot takes off the full 200 x 100, giving (890, 430). For the
  // negative size, 1000 - 40 leaves 960 around the middle at 600, so the left edge is at 120.
  const LayoutCase cases[] = {
      {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {500, 250, 200, 100}},
      {"pinned bottom-left, pivot at corner", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}, {110, 70, 200, 100}},
      {"pinned top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20}, {890, 430, 200, 100}},
      {"pivot moves the rect around the anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {200, 100}, {0, 0}, {600, 200, 200, 100}},
      {"stretch fills the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 1000, 500}},
      {"stretch with negative size insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {120, 60, 960, 480}},
      {"stretch across, fixed height at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}, {100, 470, 1000, 80}},
      {"partial anchors span part of the parent", {0.25f, 0}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0},
       {350, 50, 500, 250}},
      {"stretch with an offset moves the rect", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {30, -10}, {130, 40, 1000, 500}},
  };
  // Large enough to hold the parent, whose far corner is at (1100, 550); the fixture's TearDown
  // restores the default size.
  Screen::SetSize(1200, 600);
  GameObject* canvas = MakeCanvas();
  RectTransform* parent = MakeRect(canvas, "Parent", {100, 50, 1000, 500});
  GameObject* child = GameObject::Create("Child", &parent->transform());
  auto* rt = child->AddComponent<RectTransform>();
  // One child serves all the cases, so each pass sets all four inputs and inherits nothing from
  // the row before.
  for (const LayoutCase& c : cases) {
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->anchoredPosition = c.anchoredPosition;
    rt->ForceUpdate();
    ExpectRect(rt->canvasRect(), c.expected, c.what);
    // The local rectangle is the same size, around the pivot.
    EXPECT_NEAR(rt->rect().x, -c.pivot.x * c.expected.width, 1e-3f) << c.what;
  }
}

TEST_F(RectLayoutTest, ScaleAndRotationApplyAboutThePivot) {
  GameObject* canvas = MakeCanvas();
  RectTransform* rt = MakeRect(canvas, "Box", {100, 100, 200, 100});
  rt->pivot = {0.5f, 0.5f};
  // MakeRect puts the pivot at the bottom-left corner. Moving it to the middle alone would shift
  // the box by half its size, so the position becomes 100 + 200 / 2 and 100 + 100 / 2.
  rt->anchoredPosition = {200, 150};  // centre stays at (200, 150)
  rt->transform().SetLocalScale({2, 0.5f, 1});
  rt->ForceUpdate();
  // Twice the width and half the height about (200, 150): 200 - 400 / 2 = 0 and 150 - 50 / 2 =
  // 125.
  ExpectRect(rt->screenRect(), {0, 125, 400, 50}, "scaled about the centre");

  rt->transform().SetLocalScale({1, 1, 1});
  rt->transform().SetLocalEulerAngles({0, 0, 90});
  rt->ForceUpdate();
  // Width and height change places, so the corner is at 200 - 50 and 150 - 100.
  ExpectRect(rt->screenRect(), {150, 50, 100, 200}, "quarter turn about the centre");
  // The local space turns with it: the rectangle's right edge now faces up.
  const Vector2 right = rt->LocalToScreen({100, 0});
  EXPECT_NEAR(right.x, 200, 1e-3f);
  EXPECT_NEAR(right.y, 250, 1e-3f);
  // The first point lies in the box only after the turn, the second only before it, so a test
  // against the unturned rectangle would fail both.
  EXPECT_TRUE(rt->ContainsScreenPoint({200, 240}));
  EXPECT_FALSE(rt->ContainsScreenPoint({290, 150}));
}

TEST_F(RectLayoutTest, ObjectsWithoutRectTransformPassTheParentRectangleOn) {
  GameObject* canvas = MakeCanvas();
  RectTransform* panel = MakeRect(canvas, "Panel", {100, 200, 300, 400});
  GameObject* plain = GameObject::Create("Plain", &panel->transform());
  GameObject* child = GameObject::Create("Child", &plain->transform());
  auto* rt = child->AddComponent<RectTransform>();
  rt->Stretch();
  rt->ForceUpdate();
  ExpectRect(rt->canvasRect(), {100, 200, 300, 400}, "through a plain object");
}

TEST_F(RectLayoutTest, LayoutGroupLinesChildrenUpAndFitsItsContent) {
  GameObject* canvas = MakeCanvas();
  RectTransform* row = MakeRect(canvas, "Row", {0, 0, 100, 200});
  auto* group = row->gameObject()->AddComponent<LayoutGroup>();
  group->axis = LayoutGroup::Axis::Horizontal;
  // The first two values are the left and right padding, as the first cell starts at 10.
  group->padding = {10, 20, 0, 0};
  group->spacing = 5;
  // The row starts 100 wide and must grow to its content, while its height of 200 is kept and
  // handed to the cells by childForceExpand.
  group->fitContent = true;
  group->childForceExpand = true;
  std::vector<RectTransform*> cells;
  for (float w : {50.f, 70.f, 30.f}) cells.push_back(MakeRect(row->gameObject(), "Cell", {0, 0, w, 10}));
  MakeRect(row->gameObject(), "Hidden", {0, 0, 500, 10})->gameObject()->SetActive(false);
  Frame();
  // 10 + 50 + 5 + 70 + 5 + 30 + 20: the inactive child takes no room.
  ExpectRect(row->canvasRect(), {0, 0, 190, 200}, "fitted row");
  ExpectRect(cells[0]->canvasRect(), {10, 0, 50, 200}, "first cell, stretched across");
  // 10 + 50 + 5 = 65, and for the third cell 65 + 70 + 5 = 140.
  ExpectRect(cells[1]->canvasRect(), {65, 0, 70, 200}, "second cell");
  ExpectRect(cells[2]->canvasRect(), {140, 0, 30, 200}, "third cell");
}

TEST_F(RectLayoutTest, VerticalGroupStacksFromTheTopAndAlignsShortContent) {
  GameObject* canvas = MakeCanvas();
  RectTransform* column = MakeRect(canvas, "Column", {0, 0, 100, 300});
  auto* group = column->gameObject()->AddComponent<LayoutGroup>();
  group->padding = {0, 0, 10, 10};
  group->childAlignment = TextAlignment::Center;  // 280 inner, 100 of content: 90 above
  RectTransform* a = MakeRect(column->gameObject(), "A", {0, 0, 100, 60});
  RectTransform* b = MakeRect(column->gameObject(), "B", {0, 0, 100, 40});
  Frame();
  // The top of the content is at 300 - 10 - 90 = 200. A takes 60 below that and starts at 140; B
  // takes the next 40 and starts at 100.
  ExpectRect(a->canvasRect(), {0, 140, 100, 60}, "first row");
  ExpectRect(b->canvasRect(), {0, 100, 100, 40}, "second row below it");
}

}  // namespace uitest
