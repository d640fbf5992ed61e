#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace uitest {

class CanvasScalerTest : public UiFixture {};

TEST_F(CanvasScalerTest, ScaleFactorFollowsTheMatchedSide) {
  struct Case {
    Vector2 screen;
    float match;
    float factor;
  };
  // Match 0 compares widths (720 / 1080 = 2/3), 1 compares heights, and values between blend the
  // logarithms of both. For 1920x1080 at 0.5 the ratios 1.778 and 0.5625 cancel out to 1, where a
  // plain average would give 1.17.
  const Case cases[] = {
      {{1080, 1920}, 0, 1.f},        // the reference itself
      {{720, 1280}, 0, 2.f / 3.f},   // same shape, smaller
      {{720, 1280}, 1, 2.f / 3.f},
      {{1440, 2560}, 0.5f, 4.f / 3.f},
      {{1080, 2340}, 0, 1.f},        // a taller phone matched on width keeps the width
      {{1080, 2340}, 1, 2340.f / 1920.f},
      {{1920, 1080}, 0, 1920.f / 1080.f},  // landscape window
      {{1920, 1080}, 1, 1080.f / 1920.f},
      {{1920, 1080}, 0.5f, 1.f},  // log blend: as much too wide as too short
  };
  CanvasScaler scaler;
  for (const Case& c : cases) {
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.factor, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({333, 777}), 1.5f);
}

// Expand keeps the whole reference layout on the screen, whichever side is short; Shrink fills it.
TEST_F(CanvasScalerTest, ExpandFitsTheReferenceInsideAnyScreenShape) {
  CanvasScaler scaler;
  scaler.referenceResolution = {720, 1280};
  scaler.matchWidthOrHeight = 0.5f;  // ignored by both modes
  struct Case {
    Vector2 screen;
    float expand, shrink;
  };
  for (const Case& c : {Case{{720, 1280}, 1.f, 1.f}, Case{{720, 1560}, 1.f, 1560.f / 1280.f},
                        Case{{1080, 2400}, 1.5f, 2400.f / 1280.f}, Case{{1080, 1440}, 1.125f, 1.5f},
                        Case{{1280, 720}, 720.f / 1280.f, 1280.f / 720.f}}) {
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    const float expand = scaler.ScaleFactorFor(c.screen);
    EXPECT_NEAR(expand, c.expand, 1e-4f) << c.screen.x << "x" << c.screen.y;
    EXPECT_GE(c.screen.x / expand, 720.f - 1e-2f);
    EXPECT_GE(c.screen.y / expand, 1280.f - 1e-2f);
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
    EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.shrink, 1e-4f) << c.screen.x << "x" << c.screen.y;
  }
}

// A notched screen: measured in its safe area, the reference still fits inside that area.
TEST_F(CanvasScalerTest, FittingTheSafeAreaKeepsTheReferenceInsideIt) {
  Screen::SetSize(720, 1560);
  Screen::SetSafeArea({0, 60, 720, 1410});
  CanvasScaler scaler;
  scaler.referenceResolution = {720, 1280};
  scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
  EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({720, 1560}), 1.f);  // the whole screen
  scaler.fitSafeArea = true;
  EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({720, 1560}), 1.f);  // 1410 tall still holds 1280
  Screen::SetSafeArea({80, 40, 1120, 680});
  Screen::SetSize(1280, 720);
  EXPECT_NEAR(scaler.ScaleFactorFor({1280, 720}), 680.f / 1280.f, 1e-5f);
  EXPECT_NEAR(scaler.ScaleFactorFor({640, 360}), 360.f / 1280.f, 1e-5f);  // not this screen: no safe area
  Screen::ClearSafeArea();
  Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
}

TEST_F(CanvasScalerTest, CanvasCoversTheScreenAndCornersStayAtTheCorners) {
  GameObject* canvas = MakeCanvas();
  canvas->AddComponent<CanvasScaler>();
  auto* corner = GameObject::Create("Corner", &canvas->transform())->AddComponent<RectTransform>();
  // Both anchors share one point, so sizeDelta is the full size, and the pivot puts the box's own
  // corner on that point.
  corner->SetAnchors({1, 1}, {1, 1});
  corner->pivot = {1, 1};
  corner->sizeDelta = {108, 192};  // a tenth of the reference resolution
  for (Vector2 screen : {Vector2{720, 1280}, Vector2{1080, 1920}, Vector2{1242, 2688}, Vector2{1920, 1080}}) {
    Screen::SetSize(int(screen.x), int(screen.y));
    Frame();
    const float f = canvas->GetComponent<Canvas>()->ScaleFactorFor(screen);
    const Rect root = canvas->GetComponent<RectTransform>()->rect();
    EXPECT_NEAR(root.width * f, screen.x, 1e-2f);
    EXPECT_NEAR(root.height * f, screen.y, 1e-2f);
    const Rect r = corner->screenRect();
    EXPECT_NEAR(r.max().x, screen.x, 1e-2f);
    EXPECT_NEAR(r.max().y, screen.y, 1e-2f);
    EXPECT_NEAR(r.width, 108 * f, 1e-2f);
    // canvasRect is in canvas units and stays 108 on each screen, while screenRect grows with the
    // factor.
    EXPECT_NEAR(corner->canvasRect().width, 108, 1e-2f);
  }
}

TEST_F(CanvasScalerTest, NestedCanvasesUseTheRootScale) {
  GameObject* canvas = MakeCanvas();
  canvas->AddComponent<CanvasScaler>();
  GameObject* inner = MakeRect(canvas, "Inner", {0, 0, 540, 960})->gameObject();
  inner->AddComponent<Canvas>()->scaleFactor = 5;  // ignored: not a root
  RectTransform* box = MakeRect(inner, "Box", {0, 0, 540, 960});
  Frame();
  // 540 units at the root's 2/3 are 360 pixels; the inner factor of 5 would give 2700.
  EXPECT_NEAR(box->screenRect().width, 360, 1e-3f);
  EXPECT_NEAR(box->screenRect().height, 640, 1e-3f);
}

}  // namespace uitest
