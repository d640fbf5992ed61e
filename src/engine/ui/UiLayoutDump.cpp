/*
 * Describes a laid-out UI frame as JSON, with rectangles flipped to count from the top-left.
 * Describe walks the frame's elements in drawing order and then lets the two label helpers append
 * to the same array, so the indices stored as ancestors stay valid. The labels come from
 * Label::allEnabled, not from the frame. Write puts the result of Describe into a file.
 */
#include "engine/ui/UiLayoutDump.h"

#include <algorithm>
#include <fstream>
#include <unordered_map>

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiLayout.h"

namespace engine::ui {

namespace {

// Builds the path from the leaf upwards by prepending, so the outermost object comes first, as in
// "Hud/Panel/Icon". Siblings with the same name get the same path.
std::string PathOf(const GameObject& go) {
  std::string path = go.name();
  for (const GameObject* p = go.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// The outermost canvas above `go`: the window or HUD the graphic belongs to.
const GameObject* RootCanvasOf(const GameObject& go) {
  // Starts at `go` itself and does not stop at the first match, so a nested canvas gives way to
  // the outer one. Disabled canvases are passed over, and the result is null when none is enabled.
  const GameObject* root = nullptr;
  for (const GameObject* p = &go; p; p = p->parent())
    if (const Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) root = p;
  return root;
}

// The order of the checks decides: an object with an InputField and a Text graphic is an "input".
// Only components on the object itself count, so a caption on a child of a button is still "text".
const char* KindOf(const GameObject& go, const Graphic& graphic) {
  if (go.GetComponent<InputField>()) return "input";
  if (go.GetComponent<Toggle>()) return "toggle";
  if (go.GetComponent<Button>()) return "button";
  if (go.GetComponent<ScrollRect>()) return "scroll";
  if (dynamic_cast<const Text*>(&graphic)) return "text";
  return "image";
}

// Screen pixels from the top-left, as x, y, width, height.
nlohmann::json TopLeft(const Rect& r, float screenHeight) {
  // Layout counts y from the bottom edge. On a screen 1080 high, a rect with y 100 and height 50
  // has its top edge at 1080 - 100 - 50 = 930.
  return {r.x, screenHeight - r.y - r.height, r.width, r.height};
}

// Screen labels (the HUD's counters) draw outside the canvases but share the screen with them:
// listed as kind "label", their own root object standing for the canvas. Placed as the
// renderer places them.
void AddScreenLabels(nlohmann::json& elements, Vector2 screen) {
  const float scale = Label::SafeScreenScale(int(screen.x), int(screen.y));
  for (Label* l : Label::allEnabled()) {
    if (l->space != Label::Space::Screen || l->text().empty()) continue;
    const TextLayout& layout = l->layout();
    const Vector2 pivot = l->ScreenPivot(int(screen.x), int(screen.y));
    // The layout's box is relative to the pivot, so it is scaled first and then moved there.
    const Rect r = Rect::MinMax(pivot + layout.min() * scale, pivot + layout.max() * scale);
    // A label without a parent is its own root.
    const GameObject* root = l->gameObject();
    while (root->parent()) root = root->parent();
    elements.push_back({{"path", PathOf(*l->gameObject())},
                        {"name", l->gameObject()->name()},
                        {"kind", "label"},
                        {"rect", TopLeft(r, screen.y)},
                        {"alpha", l->style.color.a},
                        {"raycast", false},
                        {"ancestors", nlohmann::json::array()},
                        {"canvas", root->name() + "/ScreenLabels"},
                        {"text", l->text()}});
  }
}

// Names over the arena's characters, where the main camera puts them (kind "worldLabel", canvas
// "World"): not UI, listed so a check can look at what covers them.
void AddWorldLabels(nlohmann::json& elements, Vector2 screen) {
  const Camera* camera = Camera::main();
  if (!camera) return;
  const Transform& eye = camera->transform();
  for (Label* l : Label::allEnabled()) {
    if (l->space != Label::Space::World || l->text().empty()) continue;
    const Vector3 origin = l->transform().position();
    // Zero is left out as well: a point level with the eye has no finite place in a perspective
    // projection.
    if (glm::dot(origin - eye.position(), eye.forward()) <= 0) continue;  // behind the camera
    const float scale = l->worldScale * l->transform().lossyScale().x;
    const TextLayout& layout = l->layout();
    Vector2 lo{1e30f}, hi{-1e30f};
    for (const Vector2 c : {layout.min(), layout.max(), Vector2{layout.min().x, layout.max().y},
                            Vector2{layout.max().x, layout.min().y}}) {
      // The corners are offset along the camera's right and up axes, so the box is that of text
      // facing the camera, whatever the label's own rotation.
      const Vector3 p = camera->WorldToScreenPoint(origin + eye.right() * (c.x * scale) + eye.up() * (c.y * scale));
      lo = glm::min(lo, Vector2(p));
      hi = glm::max(hi, Vector2(p));
    }
    elements.push_back({{"path", PathOf(*l->gameObject())},
                        {"name", l->gameObject()->name()},
                        {"kind", "worldLabel"},
                        {"rect", TopLeft(Rect::MinMax(lo, hi), screen.y)},
                        {"alpha", l->style.color.a},
                        {"raycast", false},
                        {"ancestors", nlohmann::json::array()},
                        {"canvas", "World"},
                        {"text", l->text()}});
  }
}

}  // namespace

nlohmann::json UiLayoutDump::Describe(const UiFrame& frame, Vector2 screen, const Rect& safeArea) {
  nlohmann::json elements = nlohmann::json::array();
  // Index in `elements` of each graphic listed so far. Parents are drawn before their children, so
  // a listed parent is already here when its child looks it up.
  std::unordered_map<const GameObject*, size_t> listed;
  for (const UiElement& e : frame.elements()) {
    // Either alpha at zero hides the graphic. It then gets no index, and its children's ancestor
    // lists pass over it.
    if (e.alpha <= 0 || e.graphic->color.a <= 0) continue;
    const GameObject& go = *e.graphic->gameObject();
    // Paths repeat (list cells are copies of one template), so ancestors go by their index.
    nlohmann::json ancestors = nlohmann::json::array();
    for (const GameObject* p = go.parent(); p; p = p->parent())
      if (auto it = listed.find(p); it != listed.end()) ancestors.push_back(it->second);
    // Has to come before the push at the end of the loop: the current size is the index this item
    // is about to take.
    listed[&go] = elements.size();
    const Rect bounds = UiLayout::ScreenBounds(e.rect, e.toScreen);
    nlohmann::json item = {{"path", PathOf(go)},
                           {"name", go.name()},
                           {"kind", KindOf(go, *e.graphic)},
                           {"rect", TopLeft(bounds, screen.y)},
                           {"alpha", e.alpha},
                           {"color", {e.graphic->color.r, e.graphic->color.g, e.graphic->color.b, e.graphic->color.a}},
                           {"raycast", e.raycast},
                           {"ancestors", ancestors}};
    // Without an enabled canvas above the graphic, both keys are left out.
    if (const GameObject* canvas = RootCanvasOf(go)) {
      item["canvas"] = PathOf(*canvas);
      // This is the outermost canvas's order; one set on a nested canvas does not show here.
      item["sortingOrder"] = canvas->GetComponent<Canvas>()->sortingOrder;
    }
    // A missing "visible" key means that no mask clips the element.
    if (e.clipped) item["visible"] = TopLeft(e.clip.Intersect(bounds), screen.y);
    // Tests the graphic's type and not the kind, so a Text listed as "input" or "button" gets
    // these keys too.
    if (auto* text = dynamic_cast<Text*>(e.graphic)) {
      const TextLayout& layout = text->LayoutFor(e.rect, e.scale);
      item["text"] = text->text();
      item["textSize"] = {layout.width(), layout.height()};
      item["alignment"] = int(text->alignment);  // 0..8: rows top to bottom, columns left to right
    }
    elements.push_back(std::move(item));
  }
  AddScreenLabels(elements, screen);
  AddWorldLabels(elements, screen);
  return {{"screen", {screen.x, screen.y}}, {"safeArea", TopLeft(safeArea, screen.y)}, {"elements", elements}};
}

bool UiLayoutDump::Write(const std::string& path, const UiFrame& frame, Vector2 screen, const Rect& safeArea) {
  // Opening with trunc discards an earlier dump at the same path.
  std::ofstream out(path, std::ios::trunc);
  if (!out) return false;
  // Indents by one space per level. nlohmann::json keeps object keys sorted by name, so they do
  // not come out in the order Describe lists them.
  out << Describe(frame, screen, safeArea).dump(1) << '\n';
  return bool(out);
}

}  // namespace engine::ui
