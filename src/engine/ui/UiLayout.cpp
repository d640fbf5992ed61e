/*
 * Turns rect transforms into screen rectangles by handing a LayoutSpace down from parent to child.
 * CanvasSpace starts the chain from the screen size, Layout carries it one object further, and
 * LayoutNow runs both along a single line of ancestors.
 */
#include "engine/ui/UiLayout.h"

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Rect UiLayout::ScreenBounds(const Rect& rect, const glm::mat3& toScreen) {
  const Vector2 lo = rect.min(), hi = rect.max();
  const Vector2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  Vector2 a{1e30f}, b{-1e30f};
  for (const Vector2& c : corners) {
    const Vector2 p = Vector2(toScreen * glm::vec3(c, 1.f));
    a = glm::min(a, p);
    b = glm::max(b, p);
  }
  return Rect::MinMax(a, b);
}

LayoutSpace UiLayout::CanvasSpace(Canvas& root, Vector2 screen) {
  return CanvasSpace(root.GetComponent<RectTransform>(), root.ScaleFactorFor(screen), screen);
}

LayoutSpace UiLayout::CanvasSpace(RectTransform* rt, float scale, Vector2 screen) {
  LayoutSpace space;
  // The root rect is in canvas units: a 1920 x 1080 screen at scale 2 gives 960 x 540.
  space.rect = {0, 0, screen.x / scale, screen.y / scale};
  space.toScreen[0][0] = space.toScreen[1][1] = scale;
  space.scale = scale;
  if (rt) rt->SetAsCanvasRoot(space.rect, scale);
  return space;
}

LayoutSpace UiLayout::Layout(GameObject& go, const LayoutSpace& parent) {
  RectTransform* rt = go.GetComponent<RectTransform>();
  return rt ? Layout(rt, go.GetComponent<LayoutGroup>(), parent) : parent;
}

LayoutSpace UiLayout::Layout(RectTransform* rt, LayoutGroup* group, const LayoutSpace& parent) {
  if (!rt) return parent;
  if (group && !group->enabled()) group = nullptr;
  // Fitting comes before Apply so that a size it sets counts in this pass; the children are placed
  // afterwards, against the applied rect.
  if (group) group->FitSize(*rt);
  rt->Apply(parent.toScreen, parent.rect, parent.scale);
  if (group) group->PlaceChildren(*rt);
  return {rt->localToScreen(), rt->rect(), parent.scale};
}

void UiLayout::LayoutNow(GameObject& go) {
  std::vector<GameObject*> chain;  // `go` first, its root canvas last
  size_t root = 0;
  Canvas* rootCanvas = nullptr;
  for (GameObject* p = &go; p; p = p->parent()) {
    chain.push_back(p);
    if (Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) {
      rootCanvas = c;
      // The walk goes on past a match, so the outermost enabled canvas wins over nested ones.
      root = chain.size() - 1;
    }
  }
  if (!rootCanvas) return;
  LayoutSpace space = CanvasSpace(*rootCanvas, {float(Screen::width()), float(Screen::height())});
  // Starts just below the root, which CanvasSpace has already set up, and ends with `go` at index
  // 0.
  for (size_t i = root; i-- > 0;) space = Layout(*chain[i], space);
}

}  // namespace engine::ui
