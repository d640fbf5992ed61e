/*
 * Checks the draw list the UI produces: vertex colours after group alpha and tint, the order of
 * canvases, and how shapes join into commands. The tests build a tree and call Draw, directly or
 * through ColorAt, which builds the list again from the current state. A tick is needed only where
 * a component must first react, as the button does with its tint. The list belongs to the fixture,
 * so a reference or index into it is good only until the next Draw.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "UiFixture.h"
#include "engine/platform/TempDir.h"
#include "engine/render/Image.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace uitest {

class UiDrawTest : public UiFixture {
 protected:
  // Cleared first so that vertices and commands of an earlier build are not counted again.
  UiDrawList& Draw() {
    list.Clear();
    UiSystem::Current()->BuildDrawList(720, 1280, list);
    return list;
  }
  // Colour of the first vertex inside `r` on the screen.
  Color ColorAt(Rect r) {
    // The bounds are inclusive because a shape's vertices lie on its edges. The first match is the
    // one drawn earliest, so where shapes overlap this gives the colour of the lowest.
    for (const UiVertex& v : Draw().vertices())
      if (v.position.x >= r.x && v.position.x <= r.max().x && v.position.y >= r.y && v.position.y <= r.max().y)
        return v.color;
    ADD_FAILURE() << "nothing drawn there";
    return {};
  }
  UiDrawList list;
};

TEST_F(UiDrawTest, GroupAlphaMultipliesDownTheTreeUnlessAGroupIgnoresItsParents) {
  GameObject* canvas = MakeCanvas();
  RectTransform* outer = MakeRect(canvas, "Outer", {0, 0, 720, 1280});
  outer->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  RectTransform* inner = MakeRect(outer->gameObject(), "Inner", {0, 0, 720, 1280});
  auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
  innerGroup->alpha = 0.5f;
  Image* image = MakeImage(inner->gameObject(), "Image", {100, 100, 50, 50});
  image->color = {1, 0, 0, 0.8f};
  // 0.8 of the image times 0.5 and 0.5 of the two groups. Once the inner group ignores its
  // parents, one factor drops out and 0.4 remains.
  EXPECT_NEAR(ColorAt({100, 100, 50, 50}).a, 0.2f, 1e-5f);
  innerGroup->ignoreParentGroups = true;
  EXPECT_NEAR(ColorAt({100, 100, 50, 50}).a, 0.4f, 1e-5f);
  innerGroup->alpha = 0;
  // At zero alpha the image adds nothing to the list, not even transparent vertices.
  EXPECT_TRUE(Draw().empty());
}

TEST_F(UiDrawTest, InteractableIsInheritedAndShowsAsTheDisabledTint) {
  GameObject* canvas = MakeCanvas();
  auto* group = MakeRect(canvas, "Window", {0, 0, 720, 1280})->gameObject()->AddComponent<CanvasGroup>();
  RectTransform* panel = MakeRect(group->gameObject(), "Panel", {0, 0, 720, 1280});
  auto* button = MakeWith<Button>(panel->gameObject(), "Button", {100, 100, 200, 100});
  EXPECT_TRUE(button->IsInteractable());
  group->interactable = false;
  EXPECT_FALSE(button->IsInteractable());
  // IsInteractable answers at once, but the tint reaches the image only when the button has had a
  // frame.
  Frame();
  EXPECT_NEAR(ColorAt({100, 100, 200, 100}).a, button->disabledColor.a, 1e-5f);
  group->ignoreParentGroups = false;
  // The panel's group cuts the window's off, and its own interactable is on by default.
  panel->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
  EXPECT_TRUE(button->IsInteractable());
}

// Front is created first, so only the sorting order can put Back's four vertices at 0 to 3 and
// Front's at 4 to 7.
TEST_F(UiDrawTest, CanvasesDrawInSortingOrder) {
  GameObject* front = MakeCanvas("Front", 2);
  GameObject* back = MakeCanvas("Back", 1);
  MakeImage(front, "F", {0, 0, 10, 10})->color = {0, 1, 0, 1};
  MakeImage(back, "B", {0, 0, 10, 10})->color = {1, 0, 0, 1};
  const UiDrawList& l = Draw();
  ASSERT_EQ(l.vertices().size(), 8u);
  EXPECT_EQ(l.vertices()[0].color, (Color{1, 0, 0, 1}));  // back first, drawn under
  EXPECT_EQ(l.vertices()[4].color, (Color{0, 1, 0, 1}));
}

TEST_F(UiDrawTest, PlainShapesAndTextBatchWhileSpritesAndMasksSplit) {
  testutil::TempDir assets;
  Resources::SetRoot(assets.path());
  std::filesystem::create_directories(assets.File("Sprites"));
  // Written out in full because plain `Image` means the UI component here, not the pixel buffer.
  ASSERT_TRUE(engine::Image(4, 4, Color{1, 1, 1, 1}).SavePng(assets.File("Sprites/UiDrawTestWhite.png")));

  GameObject* canvas = MakeCanvas();
  MakeImage(canvas, "Panel", {0, 0, 400, 400});
  auto* label = MakeRect(canvas, "Label", {0, 0, 400, 100})->gameObject()->AddComponent<Text>();
  label->set_text("Play");
  MakeImage(canvas, "Badge", {0, 0, 40, 40});
  // Two plain images with text between them still share one command; the sprite's own texture then
  // forces a second, and the mask's clip a third.
  EXPECT_EQ(Draw().commands().size(), 1u);

  Image* icon = MakeImage(canvas, "Icon", {0, 0, 64, 64});
  ASSERT_TRUE(icon->SetSprite("Sprites/UiDrawTestWhite"));
  // Draw refills `list` inside the assertion, so the next line reads the commands of this same
  // build.
  ASSERT_EQ(Draw().commands().size(), 2u);
  EXPECT_EQ(list.commands()[1].texture, icon->texture());

  RectTransform* view = MakeRect(canvas, "View", {10, 20, 100, 50});
  view->gameObject()->AddComponent<RectMask2D>();
  MakeImage(view->gameObject(), "Clipped", {0, 0, 500, 500});
  ASSERT_EQ(Draw().commands().size(), 3u);
  EXPECT_TRUE(list.commands()[2].clipped);
  EXPECT_EQ(list.commands()[2].clip, (Rect{10, 20, 100, 50}));

  // A failed load also drops the texture set before, so the icon does not keep showing its old
  // sprite.
  EXPECT_FALSE(icon->SetSprite("Sprites/NoSuchSprite"));
  EXPECT_EQ(icon->texture(), nullptr);
  Resources::SetRoot("");
}

}  // namespace uitest
