#include <gtest/gtest.h>

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Label.h"
#include "engine/render/TextGeometry.h"

using namespace engine;

namespace {

// Starts inside out so that the first quad replaces both corners; with no quads the bounds stay
// inverted.
struct Box {
  Vector2 min{1e9f}, max{-1e9f};
};

Box Bounds(const std::vector<TextQuad>& quads) {
  Box b;
  for (const TextQuad& q : quads) {
    b.min = glm::min(b.min, q.min);
    b.max = glm::max(b.max, q.max);
  }
  return b;
}

std::vector<TextQuad> Quads(const std::string& text, TextStyle style, Vector2 offset = Vector2{0}) {
  std::vector<TextQuad> out;
  TextGeometry::Append(TextLayout::Build(text, style), FontLibrary::Instance(), out, offset);
  return out;
}

class LabelLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (FontLibrary::Instance().fontCount() == 0) GTEST_SKIP() << "no fonts installed";
  }
};

TEST_F(LabelLayoutTest, AlignmentPlacesTheInkAroundThePivot) {
  TextStyle style;
  style.fontSize = 40;
  style.alignment = TextAlignment::Center;
  const Box centre = Bounds(Quads("Hot Fuse", style));
  // Centred: as much ink left of the pivot as right of it, and above as below (within the side
  // bearings and the descender).
  EXPECT_NEAR(centre.min.x, -centre.max.x, 6);
  // The sum of the lowest and highest y is zero when the ink is centred, so it measures twice the
  // vertical offset.
  EXPECT_NEAR(centre.min.y + centre.max.y, 0, 12);

  style.alignment = TextAlignment::TopLeft;
  const Box topLeft = Bounds(Quads("Hot Fuse", style));
  // From a top-left pivot the ink runs right and down, hence positive x and negative y.
  EXPECT_GE(topLeft.min.x, 0);
  EXPECT_LT(topLeft.min.x, 6);
  EXPECT_LE(topLeft.max.y, 0.5f);
  EXPECT_LT(topLeft.min.y, -20);

  style.alignment = TextAlignment::BottomRight;
  const Box bottomRight = Bounds(Quads("Hot Fuse", style));
  EXPECT_LE(bottomRight.max.x, 0.5f);
  EXPECT_GE(bottomRight.min.y, -0.5f);
}

TEST_F(LabelLayoutTest, QuadsScaleWithTheFontSizeAndMoveWithTheOffset) {
  TextStyle small, big;
  small.fontSize = 24;
  big.fontSize = 48;
  const auto a = Quads("Wg", small), b = Quads("Wg", big);
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(b.size(), 2u);
  const Box ba = Bounds(a), bb = Bounds(b);
  EXPECT_NEAR((bb.max.x - bb.min.x) / (ba.max.x - ba.min.x), 2, 0.15f);
  EXPECT_NEAR((bb.max.y - bb.min.y) / (ba.max.y - ba.min.y), 2, 0.15f);

  const auto shifted = Quads("Wg", small, {3, -2});
  // Checking x on one corner and y on the opposite one shows the offset reaching both corners.
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(shifted[i].min.x, a[i].min.x + 3, 1e-4f);
    EXPECT_NEAR(shifted[i].max.y, a[i].max.y - 2, 1e-4f);
  }
}

TEST_F(LabelLayoutTest, GlyphsSampleTheirOwnAtlasAreaAndMissingOnesDrawABox) {
  TextStyle style;
  const auto quads = Quads("A\xEE\x80\x80", style);  // 'A' and a private-use character no font has
  // One quad for the 'A' and four for the sides of the box. The sides sample the atlas's solid
  // spot, so they need no glyph of their own.
  ASSERT_EQ(quads.size(), 1u + 4u);
  const TextQuad& a = quads[0];
  EXPECT_LT(a.uvMin.x, a.uvMax.x);
  EXPECT_LT(a.uvMin.y, a.uvMax.y);
  const Vector2 solid = FontLibrary::Instance().atlas().solidUv();
  for (size_t i = 1; i < quads.size(); ++i) EXPECT_EQ(quads[i].uvMin, solid);
  EXPECT_GT(Bounds({quads.begin() + 1, quads.end()}).min.x, a.max.x - 1);  // after the 'A'
}

TEST_F(LabelLayoutTest, CyrillicAndChineseComeFromTheFallbackChain) {
  TextStyle style;
  EXPECT_EQ(TextLayout::Build("Привет 你好", style).missingCount(), 0);
}

TEST(LabelTest, LayoutFollowsTextAndStyleChanges) {
  World world;
  auto* label = GameObject::Create("Label")->AddComponent<Label>();
  label->set_text("Hot");
  const float three = label->layout().width();
  label->set_text("Hot Fuse");
  const float eight = label->layout().width();
  EXPECT_GT(eight, three);
  // The style is a plain field with no setter to announce the change, so layout() has to notice
  // the new size by itself.
  label->style.fontSize *= 2;
  EXPECT_NEAR(label->layout().width(), eight * 2, 1);
}

TEST(LabelTest, ScreenLabelsScaleWithTheSmallerSideRatio) {
  EXPECT_FLOAT_EQ(Label::ScreenScale(720, 1280), 1);
  EXPECT_FLOAT_EQ(Label::ScreenScale(1440, 2560), 2);
  // The scale is the smaller of width / 720 and height / 1280: here 1.78 against 0.5625. A zero
  // side, as in the next line, falls back to 1 instead of scaling the text away.
  EXPECT_FLOAT_EQ(Label::ScreenScale(1280, 720), 720.f / 1280.f);  // landscape: height limits
  EXPECT_FLOAT_EQ(Label::ScreenScale(0, 100), 1);
}

// A HUD counter pinned to the top-left corner stays below a notch: anchors are fractions of the
// safe area, and a screen of another size (an offscreen pass) uses its whole area.
TEST(LabelTest, ScreenLabelsAnchorInsideTheSafeArea) {
  World world;
  auto* label = GameObject::Create("Counter")->AddComponent<Label>();
  label->anchor = {0, 1};
  label->screenPosition = {40, -60};
  Screen::SetSize(720, 1560);
  EXPECT_EQ(label->ScreenPivot(720, 1560), Vector2(40, 1500));
  Screen::SetSafeArea({0, 60, 720, 1410});  // 90 px notch on top, 60 px bar at the bottom
  EXPECT_EQ(label->ScreenPivot(720, 1560), Vector2(40, 1410));
  EXPECT_EQ(label->ScreenPivot(360, 780), Vector2(20, 750));
  Screen::SetSize(1280, 720);
  Screen::SetSafeArea({80, 40, 1120, 680});
  const float scale = 680.f / 1280.f;
  EXPECT_FLOAT_EQ(Label::SafeScreenScale(1280, 720), scale);
  EXPECT_NEAR(label->ScreenPivot(1280, 720).x, 80 + 40 * scale, 1e-3f);
  EXPECT_NEAR(label->ScreenPivot(1280, 720).y, 720 - 60 * scale, 1e-3f);
  Screen::ClearSafeArea();
  Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
}

}  // namespace

TEST(LabelTest, WorldLabelsShrinkOnlyWhereTheyWouldOverflowTheScreen) {
  // A portrait camera at the origin looking down -z, 60 degrees tall.
  const Matrix4 vp = glm::perspective(glm::radians(60.f), 720.f / 1280.f, 0.1f, 100.f);
  const Vector3 right{1, 0, 0};
  struct Case {
    float depth, textWidth;
    bool shrinks;
  } cases[] = {
      {20, 300, false},  // a name across the arena
      {2, 100, false},   // a short name close by
      {2, 600, true},    // a long name close by: six metres at two
      {-2, 600, false},  // behind the camera: left to the draw's own culling
  };
  for (const Case& c : cases) {
    const Vector3 at{0, 0, -c.depth};
    const float fitted = Label::FitWorldScale(0.01f, c.textWidth, vp, at, right);
    EXPECT_EQ(fitted < 0.01f, c.shrinks) << c.depth << " m, " << c.textWidth << " px";
    if (!c.shrinks) continue;
    const glm::vec4 a = vp * glm::vec4(at, 1), b = vp * glm::vec4(at + right * (fitted * c.textWidth), 1);
    EXPECT_NEAR(std::abs(b.x / b.w - a.x / a.w) / 2, Label::MAX_WORLD_SCREEN_FRACTION, 1e-4f);
  }
}
