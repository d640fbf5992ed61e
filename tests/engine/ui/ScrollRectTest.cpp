/*
 * Checks a scroll view moved by code and by drags made of queued pointer moves, one frame each.
 * The content's x offset runs from 0 at the start to -600 at the far end, which is 1000 units of
 * content less the 400 in view. The movement type decides what happens past either end and inertia
 * what follows a release; both play out over frames, so the tests tick many times before they
 * check where the content settles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {

// A 400-unit view over 1000 units of content, scrolling sideways.
class ScrollRectTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* canvas = MakeCanvas();
    view = MakeRect(canvas, "View", {100, 500, 400, 200});
    // The content draws nothing itself, so this image is what the pointer lands on when a drag
    // begins.
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    content = MakeRect(view->gameObject(), "Content", {0, 0, 1000, 200});
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    Frame();
  }
  // The height of 600 is the middle of the view. The last move already reaches `toX`, so the
  // release adds no distance, and more steps make a slower drag.
  void Drag(float fromX, float toX, int steps) {
    Press({fromX, 600});
    for (int i = 1; i <= steps; ++i) MoveTo({fromX + (toX - fromX) * float(i) / float(steps), 600});
    Release({toX, 600});
  }

  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionMapsTheHiddenLength) {
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
  for (float p : {1.f, 0.5f, 0.25f}) {
    scroll->SetHorizontalNormalizedPosition(p);
    // The offset is the hidden 600 units times the position, so 0.25 gives -150.
    EXPECT_NEAR(content->anchoredPosition.x, -600 * p, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), p, 1e-5f);
  }
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewSitsAtItsStart) {
  // The hidden length would be 300 - 400, below zero, so the position has to read 0 and not a
  // quotient of it.
  content->sizeDelta.x = 300;
  content->anchoredPosition.x = 50;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Frame();
  EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-3f);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
  scroll->SetHorizontalNormalizedPosition(1);  // nothing hidden: stays
  EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-3f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointerAndInertiaCarriesOn) {
  scroll->inertia = true;
  Drag(450, 250, 10);  // 200 px to the left, in 10 frames
  const float released = content->anchoredPosition.x;
  EXPECT_LT(released, -150);  // the threshold's worth is not scrolled
  EXPECT_GT(released, -200.5f);
  EXPECT_LT(scroll->velocity().x, 0);
  engine::Time::SetTimeScale(0);  // the UI glides on real time, even with the game paused
  // Half a second of gliding has to add at least 50 units; the ten seconds after it must bring the
  // velocity to exactly 0, not merely close to it.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_LT(content->anchoredPosition.x, released - 50);
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_EQ(scroll->velocity().x, 0);
  EXPECT_GE(content->anchoredPosition.x, -600 - 1e-3f);  // never left past the end for good
  engine::Time::SetTimeScale(1);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAfterOvershooting) {
  // Without inertia, only the spring can bring the content back.
  scroll->inertia = false;
  Drag(200, 400, 8);  // pull the start edge to the right
  EXPECT_GT(content->anchoredPosition.x, 0);
  EXPECT_LT(content->anchoredPosition.x, 190);  // rubber-banded: less than the pointer moved
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NEAR(content->anchoredPosition.x, 0, 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEdges) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Drag(200, 450, 5);
  EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-3f);
  // One drag covers at most 370 units, so it takes two to pass the 600 that are hidden.
  Drag(480, 110, 5);
  Drag(480, 110, 5);
  for (int i = 0; i < 300; ++i) Frame();
  EXPECT_NEAR(content->anchoredPosition.x, -600, 1e-3f);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, EachMoveIsReportedOnce) {
  int reports = 0;
  // Outside the range of 0 to 1, so a report that failed to arrive cannot look like a position.
  float last = -1;
  scroll->onValueChanged.Subscribe([&](Vector2 p) {
    ++reports;
    last = p.x;
  });
  scroll->SetHorizontalNormalizedPosition(0.5f);
  Frame();
  EXPECT_EQ(reports, 1);
  EXPECT_NEAR(last, 0.5f, 1e-5f);
  Frame();
  EXPECT_EQ(reports, 1);  // no change, no report
}

}  // namespace uitest
