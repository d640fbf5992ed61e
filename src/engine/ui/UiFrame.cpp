/*
 * Flattens the enabled canvases into one list of elements in drawing order and finds the topmost
 * one under a point. RefreshNodes keeps a depth-first table of objects and components, rebuilt
 * only when the hierarchy version or active scene changes. Build walks that table, gathers a run
 * of elements per separately sorted canvas, sorts the canvases and joins the runs. Raycast
 * searches the result backwards, so it answers for the last Build.
 */
#include "engine/ui/UiFrame.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine::ui {

namespace {

template <class T>
T* Enabled(T* c) {
  return c && c->enabled() ? c : nullptr;
}

// Scene (active first), root index, then sibling indices down to the object.
std::vector<int> HierarchyOrder(const GameObject& go) {
  // Collected from the object upwards, then reversed. The third child of the second child of root
  // 4 in the active scene gives {0, 4, 1, 2}. Compared entry by entry, a parent sorts before its
  // descendants.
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

}  // namespace

void UiFrame::Build(Vector2 screen) {
  _screen = screen;
  RefreshNodes();
  _slots.clear();
  _gathered.clear();
  _elements.clear();
  for (const Root& r : _roots) {
    Context root;
    root.space = UiLayout::CanvasSpace(_nodes[r.node].rect, r.canvas->ScaleFactorWith(r.scaler, screen), screen);
    if (!r.groupsAbove.empty()) root.group = CanvasGroup::Resolve(r.groupsAbove);
    AddSlot(r.node, true, root);
  }
  // Nested canvases that sort on their own join the list while it is walked.
  for (size_t i = 0; i < _slots.size(); ++i) {
    // Visit may append slots and move the vector, so it is indexed afresh each time and no
    // reference is held. A canvas met on the way gets its own run later, which keeps every run
    // contiguous.
    _slots[i].first = _gathered.size();
    Visit(_slots[i].node, _slots[i].context, true, _slots[i].root);
    _slots[i].count = _gathered.size() - _slots[i].first;
  }
  std::stable_sort(_slots.begin(), _slots.end(), [](const Slot& a, const Slot& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return *a.order < *b.order;
  });
  _elements.reserve(_gathered.size());
  for (const Slot& s : _slots)
    _elements.insert(_elements.end(), _gathered.begin() + ptrdiff_t(s.first),
                     _gathered.begin() + ptrdiff_t(s.first + s.count));
}

void UiFrame::RefreshNodes() {
  World* world = World::Current();
  const void* activeScene = world ? world->ActiveScene() : nullptr;
  // The active scene counts too, because it decides the first entry of each canvas's order.
  if (_nodesVersion == GameObject::hierarchyVersion() && _nodesScene == activeScene) return;
  _nodes.clear();
  _roots.clear();
  _orders.clear();
  for (Canvas* canvas : Canvas::allEnabled()) {
    if (!canvas->isRootCanvas()) continue;
    _roots.push_back({canvas, _nodes.size(), canvas->GetComponent<CanvasScaler>(),
                      CanvasGroup::Chain(canvas->gameObject()->parent())});
    AddNodes(*canvas->gameObject());
  }
  _nodesVersion = GameObject::hierarchyVersion();
  _nodesScene = activeScene;
}

void UiFrame::AddNodes(GameObject& go) {
  const size_t index = _nodes.size();
  Node n;
  n.go = &go;
  n.rect = go.GetComponent<RectTransform>();
  n.layout = go.GetComponent<LayoutGroup>();
  n.canvas = go.GetComponent<Canvas>();
  n.raycaster = go.GetComponent<GraphicRaycaster>();
  n.group = go.GetComponent<CanvasGroup>();
  n.graphic = go.GetComponent<Graphic>();
  n.mask = go.GetComponent<RectMask2D>();
  if (n.canvas) {
    n.order = int(_orders.size());
    _orders.push_back(HierarchyOrder(go));
  }
  _nodes.push_back(n);
  const Transform& t = go.transform();
  for (size_t i = 0; i < t.childCount(); ++i) AddNodes(*t.GetChild(i)->gameObject());
  // Set through the index, since the recursion may have moved the vector. The end is one past the
  // subtree: a node at 3 with two leaf children gets 6.
  _nodes[index].end = _nodes.size();
}

void UiFrame::AddSlot(size_t node, bool root, const Context& context) {
  const Node& n = _nodes[node];
  _slots.push_back(Slot{n.canvas, node, root, context, &_orders[size_t(n.order)]});
}

// Returns where the next sibling's subtree starts.
size_t UiFrame::Visit(size_t index, Context ctx, bool slotRoot, bool rootCanvas) {
  const Node& n = _nodes[index];
  // Inactive objects are in the table as well, so activity is checked on each walk and the whole
  // subtree is skipped through its end.
  if (!n.go->activeSelf()) return n.end;
  Canvas* canvas = Enabled(n.canvas);
  // slotRoot stops a canvas from queueing itself again when its own slot is visited. The slot
  // takes the parent's context, not yet laid out for this node, so layout happens once, in that
  // later visit.
  if (!slotRoot && canvas && canvas->overrideSorting) {
    AddSlot(index, false, ctx);
    return n.end;
  }
  // A root canvas's space was made for the screen; everything else lays out in its parent's.
  if (!rootCanvas) ctx.space = UiLayout::Layout(n.rect, n.layout, ctx.space);
  // Each enabled canvas replaces the inherited answer: a nested one without an enabled raycaster
  // makes the graphics under it ignore the pointer.
  if (canvas) ctx.raycaster = Enabled(n.raycaster) != nullptr;
  if (CanvasGroup* g = Enabled(n.group)) ctx.group = ctx.group.Under(*g);

  if (Graphic* graphic = Enabled(n.graphic)) {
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
  // Comes after the element is stored, so a mask clips its children but not the graphic on its own
  // object. Nested masks narrow the clip to their overlap.
  if (Enabled(n.mask)) {
    const Rect bounds = UiLayout::ScreenBounds(ctx.space.rect, ctx.space.toScreen);
    ctx.clip = ctx.clipped ? ctx.clip.Intersect(bounds) : bounds;
    ctx.clipped = true;
  }
  // The context is passed by value, so a child's clip or group never leaks to its siblings.
  for (size_t child = index + 1; child < n.end;) child = Visit(child, ctx, false, false);
  return n.end;
}

const UiElement* UiFrame::Raycast(Vector2 screen) const {
  // Last drawn is on top, hence the backward search. The returned pointer goes into _elements and
  // lasts only until the next Build.
  for (size_t i = _elements.size(); i-- > 0;) {
    const UiElement& e = _elements[i];
    if (e.raycast && e.Contains(screen)) return &e;
  }
  return nullptr;
}

}  // namespace engine::ui
