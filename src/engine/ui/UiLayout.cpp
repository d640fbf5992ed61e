#include "engine/ui/UiLayout.h"

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

LayoutSpace UiLayout::CanvasSpace(Canvas& root, Vector2 screen) {
  return CanvasSpace(root.GetComponent<RectTransform>(), root.ScaleFactorFor(screen), screen);
}

LayoutSpace UiLayout::CanvasSpace(RectTransform* rt, float scale, Vector2 screen) {
  LayoutSpace space;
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
      root = chain.size() - 1;
    }
  }
  if (!rootCanvas) return;
  LayoutSpace space = CanvasSpace(*rootCanvas, {float(Screen::width()), float(Screen::height())});
  for (size_t i = root; i-- > 0;) space = Layout(*chain[i], space);
}

}  // namespace engine::ui
