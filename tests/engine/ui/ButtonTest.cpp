/*
 * Sends pointer events to a Button and checks when onClick fires and which tint its image shows.
 * SetUp places one button, covering x 100 to 300 and y 100 to 200, on a fresh canvas. Its clicks
 * add up in `clicks` over a whole test, so each check compares the total so far.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {

class ButtonTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    canvas = MakeCanvas();
    button = MakeWith<Button>(canvas, "Button", {100, 100, 200, 100});
    button->onClick.Subscribe([this] { ++clicks; });
  }
  GameObject* canvas = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, PressAndReleaseOnTheButtonClicksOnce) {
  Click({150, 150});
  EXPECT_EQ(clicks, 1);
  // Down and up inside one frame (a quick tap) still clicks.
  Input::QueuePointerButton(true, {160, 150});
  // Both events wait for the same Frame, so the button has to take them in order; looking only at
  // the final, released state would miss the tap.
  Input::QueuePointerButton(false, {160, 150});
  Frame();
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ReleasingElsewhereDoesNotClick) {
  Press({150, 150});
  MoveTo({500, 500});
  Release({500, 500});
  EXPECT_EQ(clicks, 0);
  // Pressed elsewhere and released on the button: not a click either.
  Press({500, 500});
  MoveTo({150, 150});
  Release({150, 150});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, SlidingOffAndBackBeforeReleaseStillClicks) {
  Press({150, 150});
  MoveTo({500, 150});
  MoveTo({150, 150});
  Release({150, 150});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DisabledOrNonInteractableButtonsDoNotClickButStillBlock) {
  Image* under = MakeImage(canvas, "Under", {0, 0, 720, 1280});
  // The image covers the whole screen and was made after the button, so it must move behind it or
  // it would take the hits itself.
  under->transform().SetAsFirstSibling();
  button->interactable = false;
  Click({150, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(HitAt({150, 150}), "Button");

  button->interactable = true;
  // The group sits on the canvas, above the button, and blocks clicks although the button's own
  // flag is true again.
  canvas->AddComponent<CanvasGroup>()->interactable = false;
  Click({150, 150});
  EXPECT_EQ(clicks, 0);
  canvas->GetComponent<CanvasGroup>()->interactable = true;
  Click({150, 150});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TintFollowsHoverPressAndDisabled) {
  Image* image = button->GetComponent<Image>();
  Frame();
  EXPECT_EQ(image->tint, button->normalColor);
  MoveTo({150, 150});
  EXPECT_EQ(image->tint, button->highlightedColor);
  Press({150, 150});
  EXPECT_EQ(image->tint, button->pressedColor);
  MoveTo({500, 500});  // still held, pointer outside
  EXPECT_EQ(image->tint, button->normalColor);
  Release({500, 500});
  button->interactable = false;
  Frame();
  EXPECT_EQ(image->tint, button->disabledColor);
}

TEST_F(ButtonTest, ADragTakenByAScrollViewCancelsTheClick) {
  // The button inside a scroll view's content.
  RectTransform* view = MakeRect(canvas, "View", {0, 400, 720, 300});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  view->gameObject()->AddComponent<Image>();
  RectTransform* content = MakeRect(view->gameObject(), "Content", {0, 0, 2000, 300});
  scroll->content = content;
  scroll->vertical = false;
  // Without inertia the content stays where the drag left it, so its position can be checked after
  // the release.
  scroll->inertia = false;
  auto* inner = MakeWith<Button>(content->gameObject(), "Inner", {100, 100, 200, 100});
  int innerClicks = 0;
  inner->onClick.Subscribe([&] { ++innerClicks; });

  // Under the drag threshold: a click.
  Press({150, 550});
  MoveTo({145, 550});
  Release({145, 550});
  EXPECT_EQ(innerClicks, 1);
  EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-3f);

  // Past it: the scroll view drags (from where the drag began) and the release, still on the
  // button, is no click.
  Press({250, 550});
  // 20 units from the press is past the threshold, where the 5 above were not. The scroll view
  // takes the pointer here, before any release.
  MoveTo({230, 550});
  EXPECT_FALSE(inner->isPointerDown());
  MoveTo({200, 550});
  Release({200, 550});
  EXPECT_EQ(innerClicks, 1);
  // Counted from 230, where the drag began, to 200. Counting from the press at 250 would give -50.
  EXPECT_NEAR(content->anchoredPosition.x, -30, 1e-3f);
}

}  // namespace uitest
