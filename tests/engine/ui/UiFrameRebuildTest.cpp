// The UI pass keeps the last frame's geometry while nothing drawn changed and does no work in a
// world that draws nothing: every kind of change must still show in the very next frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace uitest {

namespace {

// Sizes are compared before the loops so that indexing `b` by the counts of `a` stays in range.
// Values are compared exactly, with no tolerance, and in order: the same quads emitted in another
// sequence count as different geometry.
bool SameGeometry(const UiDrawList& a, const UiDrawList& b) {
  if (a.vertices().size() != b.vertices().size() || a.indices() != b.indices() ||
      a.commands().size() != b.commands().size())
    return false;
  for (size_t i = 0; i < a.vertices().size(); ++i) {
    const UiVertex &v = a.vertices()[i], &w = b.vertices()[i];
    if (v.position != w.position || v.uv != w.uv || v.color != w.color) return false;
  }
  for (size_t i = 0; i < a.commands().size(); ++i) {
    const UiDrawCommand &c = a.commands()[i], &d = b.commands()[i];
    if (c.texture != d.texture || c.clipped != d.clipped || c.clip != d.clip || c.firstIndex != d.firstIndex ||
        c.indexCount != d.indexCount)
      return false;
  }
  return true;
}

}  // namespace

// The members are public because the change table's lambdas reach them through a
// `UiFrameRebuildTest&`; inside a TEST_F body, which is a derived class, protected fields could
// not be read through a base reference.
class UiFrameRebuildTest : public UiFixture {
 public:
  void SetUp() override {
    // The base comes first: it attaches the input to the world and sets the 720x1280 screen that
    // the window is laid out for.
    UiFixture::SetUp();
    MakeWindow();
  }

  // A window (group) holding a gauge image with a label, and a second panel to move things to.
  void MakeWindow() {
    // Overwrites every pointer below without destroying what they pointed to, so a caller that
    // rebuilds the window destroys the old canvas first.
    canvas = MakeCanvas();
    RectTransform* window = MakeRect(canvas, "Window", {0, 0, 720, 1280});
    group = window->gameObject()->AddComponent<CanvasGroup>();
    gauge = MakeImage(window->gameObject(), "Gauge", {100, 600, 400, 80});
    gauge->type = Image::Type::Filled;
    gauge->color = {0.2f, 0.6f, 1, 1};
    label = MakeRect(gauge->gameObject(), "Label", {0, 0, 400, 80})->gameObject()->AddComponent<Text>();
    label->set_text("12");
    label->color = {1, 1, 1, 1};
    // Created after the gauge and so its later sibling. The two do not overlap (y 100 to 400
    // against 600 to 680), so a swap of their order shows only in the sequence of the vertices.
    other = MakeImage(window->gameObject(), "Other", {100, 100, 300, 300});
  }

  // As the renderer asks each frame: the list still holds the frame before's geometry.
  const UiDrawList& Kept() {
    UiSystem::Current()->BuildDrawList(720, 1280, kept);
    return kept;
  }
  const UiDrawList& Fresh() {
    // Emptied first, so nothing of an earlier frame is left in the list to be reused; the result
    // serves as the reference for `kept`.
    fresh.Clear();
    UiSystem::Current()->BuildDrawList(720, 1280, fresh);
    return fresh;
  }

  GameObject* canvas = nullptr;
  CanvasGroup* group = nullptr;
  Image* gauge = nullptr;
  Text* label = nullptr;
  Image* other = nullptr;
  UiDrawList kept, fresh;
};

TEST_F(UiFrameRebuildTest, EveryDrawnChangeShowsInTheNextFrame) {
  struct Change {
    const char* what;
    std::function<void(UiFrameRebuildTest&)> apply;
  };
  // Each entry makes one change to a newly built window, so none can hide behind another. "text"
  // swaps one digit and keeps the length, so a check of the text's length alone would miss it.
  const std::vector<Change> changes = {
      {"text", [](UiFrameRebuildTest& t) { t.label->set_text("11"); }},
      {"text colour", [](UiFrameRebuildTest& t) { t.label->color = {1, 0, 0, 1}; }},
      {"text outline", [](UiFrameRebuildTest& t) { t.label->outlineColor = {0, 0, 0, 1}; }},
      {"text size", [](UiFrameRebuildTest& t) { t.label->fontSize = 20; }},
      {"image colour", [](UiFrameRebuildTest& t) { t.gauge->color = {1, 1, 0, 1}; }},
      {"pressed tint", [](UiFrameRebuildTest& t) { t.gauge->tint = {0.5f, 0.5f, 0.5f, 1}; }},
      {"fill", [](UiFrameRebuildTest& t) { t.gauge->fillAmount = 0.4f; }},
      {"image hidden", [](UiFrameRebuildTest& t) { t.gauge->SetEnabled(false); }},
      {"object inactive", [](UiFrameRebuildTest& t) { t.label->gameObject()->SetActive(false); }},
      {"group alpha", [](UiFrameRebuildTest& t) { t.group->alpha = 0.5f; }},
      {"group added", [](UiFrameRebuildTest& t) { t.label->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.25f; }},
      {"rect moved", [](UiFrameRebuildTest& t) { t.gauge->GetComponent<RectTransform>()->anchoredPosition = {150, 500}; }},
      {"rect resized", [](UiFrameRebuildTest& t) { t.other->GetComponent<RectTransform>()->sizeDelta = {200, 50}; }},
      {"scaled", [](UiFrameRebuildTest& t) { t.gauge->transform().SetLocalScale({2, 1, 1}); }},
      {"new parent", [](UiFrameRebuildTest& t) { t.label->transform().SetParent(&t.other->transform(), false); }},
      {"drawn later", [](UiFrameRebuildTest& t) { t.gauge->transform().SetSiblingIndex(5); }},
      {"clipped", [](UiFrameRebuildTest& t) { t.group->gameObject()->AddComponent<RectMask2D>(); }},
      {"image added",
       [](UiFrameRebuildTest& t) { t.MakeImage(t.other->gameObject(), "New", {10, 10, 20, 20})->color = {0, 1, 0, 1}; }},
      {"image destroyed", [](UiFrameRebuildTest& t) { Object::DestroyImmediate(t.other->gameObject()); }},
      {"canvas off", [](UiFrameRebuildTest& t) { t.canvas->GetComponent<Canvas>()->SetEnabled(false); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // Destroyed at once, not at the end of a frame, so the old window cannot be drawn beside the
    // new one. The first round discards the window from SetUp.
    Object::DestroyImmediate(canvas);
    MakeWindow();
    kept.Clear();
    Kept();
    // A copy, since `Fresh()` returns a reference to a list that its next call overwrites.
    const UiDrawList before = Fresh();
    ASSERT_TRUE(SameGeometry(Kept(), before)) << "an unchanged frame keeps its geometry";
    change.apply(*this);
    Frame();
    const UiDrawList& after = Kept();
    EXPECT_FALSE(SameGeometry(after, before)) << "the change is not visible";
    // Catches a partial update: geometry that did change, but still holds some stale part.
    EXPECT_TRUE(SameGeometry(after, Fresh())) << "the kept frame differs from a fresh one";
  }
}

TEST_F(UiFrameRebuildTest, AGroupAboveTheCanvasFadesItInTheNextFrame) {
  GameObject* holder = GameObject::Create("Windows");
  auto* above = holder->AddComponent<CanvasGroup>();
  canvas->transform().SetParent(&holder->transform(), false);
  // The new parent gets its own frame before the snapshot, so the alpha is the only difference
  // measured afterwards.
  Frame();
  const UiDrawList before = Kept();
  above->alpha = 0.5f;
  Frame();
  EXPECT_FALSE(SameGeometry(Kept(), before));
  // Reads `kept` as the line above left it, without asking for another build.
  EXPECT_TRUE(SameGeometry(kept, Fresh()));
  EXPECT_NEAR(kept.vertices().front().color.a, before.vertices().front().color.a * 0.5f, 1e-5f);
}

TEST_F(UiFrameRebuildTest, AnUnchangedFrameIsNotBuiltAgainAndASwitchedScreenIs) {
  // Stretched to its parent, so its size depends on the screen; the window's rectangles have fixed
  // sizes and a fixed corner.
  MakeImage(canvas, "Backdrop", {})->GetComponent<RectTransform>()->Stretch();
  UiSystem* ui = UiSystem::Current();
  Kept();
  // Read after the first build, so the three idle rounds must add nothing to it.
  const auto builds = ui->geometryBuilds();
  for (int i = 0; i < 3; ++i) {
    Frame();
    Kept();
  }
  EXPECT_EQ(ui->geometryBuilds(), builds);
  const UiDrawList portrait = kept;
  // No tick comes between: the new size alone must cause the one extra build, even though the list
  // still holds portrait geometry.
  ui->BuildDrawList(1280, 720, kept);
  EXPECT_EQ(ui->geometryBuilds(), builds + 1);
  EXPECT_FALSE(SameGeometry(kept, portrait));
}

TEST_F(UiFrameRebuildTest, AWorldThatDrawsNothingLaysOutOnlyWhenInputComes) {
  world.SetDrawEnabled(false);
  int clicks = 0;
  auto* button = MakeWith<Button>(canvas, "Button", {500, 1000, 100, 100});
  button->onClick.Subscribe([&] { ++clicks; });
  Frame();
  EXPECT_TRUE(UiSystem::Current()->frame().elements().empty()) << "idle input: no UI pass";
  // Inside the button, which spans 500 to 600 by 1000 to 1100. Press and release each run a frame,
  // and the layout must be ready in time for the press to find its target.
  Click({550, 1050});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(UiSystem::Current()->frame().elements().empty());
}

}  // namespace uitest
