#include "engine/ui/UiFrame.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"

namespace engine::ui {

namespace {

template <class T>
T* EnabledOn(const GameObject& go) {
  T* c = go.GetComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

// Scene (active first), root index, then sibling indices down to the object.
std::vector<int> HierarchyOrder(const GameObject& go) {
  std::vector<int> order;
  const GameObject* top = &go;
  for (const GameObject* p = &go; p; p = p->parent()) {
    top = p;
    if (p->parent()) order.push_back(p->transform().GetSiblingIndex());
  }
  int root = 0;
  if (Scene* scene = top->scene())
    for (size_t i = 0; i < scene->rootCount(); ++i)
      if (scene->GetRoot(i) == top) root = int(i);
  World* world = World::Current();
  const int sceneIndex = world && top->scene() == world->ActiveScene() ? 0 : 1;
  order.push_back(root);
  order.push_back(sceneIndex);
  std::reverse(order.begin(), order.end());
  return order;
}

Rect ScreenBounds(const LayoutSpace& s) {
  const Vector2 lo = s.rect.min(), hi = s.rect.max();
  const Vector2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  Vector2 a{1e30f}, b{-1e30f};
  for (const Vector2& c : corners) {
    const Vector2 p = Vector2(s.toScreen * glm::vec3(c, 1.f));
    a = glm::min(a, p);
    b = glm::max(b, p);
  }
  return Rect::MinMax(a, b);
}

}  // namespace

void UiFrame::Build(Vector2 screen) {
  _screen = screen;
  _slots.clear();
  _gathered.clear();
  _elements.clear();
  for (Canvas* canvas : Canvas::allEnabled()) {
    if (!canvas->isRootCanvas()) continue;
    Context root;
    root.space = UiLayout::CanvasSpace(*canvas, screen);
    if (GameObject* parent = canvas->gameObject()->parent()) root.group = CanvasGroup::Resolve(parent);
    AddSlot(*canvas, root);
  }
  // Nested canvases that sort on their own join the list while it is walked.
  for (size_t i = 0; i < _slots.size(); ++i) {
    _slots[i].first = _gathered.size();
    Visit(*_slots[i].canvas->gameObject(), _slots[i].context, true);
    _slots[i].count = _gathered.size() - _slots[i].first;
  }
  std::stable_sort(_slots.begin(), _slots.end(), [](const Slot& a, const Slot& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.order < b.order;
  });
  _elements.reserve(_gathered.size());
  for (const Slot& s : _slots)
    _elements.insert(_elements.end(), _gathered.begin() + ptrdiff_t(s.first),
                     _gathered.begin() + ptrdiff_t(s.first + s.count));
}

void UiFrame::AddSlot(Canvas& canvas, const Context& context) {
  _slots.push_back(Slot{&canvas, context, HierarchyOrder(*canvas.gameObject())});
}

void UiFrame::Visit(GameObject& go, Context ctx, bool slotRoot) {
  if (!go.activeSelf()) return;
  Canvas* canvas = EnabledOn<Canvas>(go);
  if (!slotRoot && canvas && canvas->overrideSorting) {
    AddSlot(*canvas, ctx);
    return;
  }
  // A root canvas's space was made for the screen; everything else lays out in its parent's.
  if (!(slotRoot && canvas->isRootCanvas())) ctx.space = UiLayout::Layout(go, ctx.space);
  if (canvas) ctx.raycaster = EnabledOn<GraphicRaycaster>(go) != nullptr;
  if (CanvasGroup* g = EnabledOn<CanvasGroup>(go)) ctx.group = ctx.group.Under(*g);

  if (Graphic* graphic = EnabledOn<Graphic>(go)) {
    UiElement e;
    e.graphic = graphic;
    e.toScreen = ctx.space.toScreen;
    e.rect = ctx.space.rect;
    e.scale = ctx.space.scale;
    e.alpha = ctx.group.alpha;
    e.raycast = graphic->raycastTarget && ctx.group.blocksRaycasts && ctx.raycaster;
    e.clipped = ctx.clipped;
    e.clip = ctx.clip;
    _gathered.push_back(e);
  }
  if (EnabledOn<RectMask2D>(go)) {
    const Rect bounds = ScreenBounds(ctx.space);
    ctx.clip = ctx.clipped ? ctx.clip.Intersect(bounds) : bounds;
    ctx.clipped = true;
  }
  const Transform& t = go.transform();
  for (size_t i = 0; i < t.childCount(); ++i) Visit(*t.GetChild(i)->gameObject(), ctx, false);
}

const UiElement* UiFrame::Raycast(Vector2 screen) const {
  for (size_t i = _elements.size(); i-- > 0;) {
    const UiElement& e = _elements[i];
    if (e.raycast && e.Contains(screen)) return &e;
  }
  return nullptr;
}

}  // namespace engine::ui
