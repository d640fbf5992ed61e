#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiLayout.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class CanvasScaler;
class Graphic;
class GraphicRaycaster;
class LayoutGroup;
class RectMask2D;
class RectTransform;

// One pass over every enabled canvas: lays it out and lists its visible graphics in drawing
// order (canvases by sorting order, then hierarchy order; inside a canvas, parents before
// children and earlier siblings first). The pointer's hit is the last listed element that
// takes it, so what is drawn on top is what gets the touch.
//
// Which components sit on which object is looked up once per change of the object tree (see
// GameObject::hierarchyVersion); each frame then reads only their settings.
class UiFrame {
 public:
  void Build(Vector2 screen);
  const std::vector<UiElement>& elements() const { return _elements; }
  // Topmost element that takes the pointer at `screen` pixels; none when it reaches no UI.
  const UiElement* Raycast(Vector2 screen) const;

 private:
  struct Context {
    LayoutSpace space;
    CanvasGroup::State group;
    bool raycaster = false;
    bool clipped = false;
    Rect clip;
  };
  // An object under a root canvas, in pre-order: its subtree runs up to `end`. The first
  // component of each kind, as GetComponent would find it.
  struct Node {
    GameObject* go = nullptr;
    size_t end = 0;
    RectTransform* rect = nullptr;
    LayoutGroup* layout = nullptr;
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;
    RectMask2D* mask = nullptr;
    int order = -1;  // into _orders, for canvases
  };
  struct Root {
    Canvas* canvas = nullptr;
    size_t node = 0;
    CanvasScaler* scaler = nullptr;
    std::vector<CanvasGroup*> groupsAbove;
  };
  struct Slot {
    Canvas* canvas = nullptr;
    size_t node = 0;
    bool root = false;
    Context context;
    const std::vector<int>* order = nullptr;  // hierarchy position, for ties
    size_t first = 0, count = 0;
  };

  void RefreshNodes();
  void AddNodes(GameObject& go);
  void AddSlot(size_t node, bool root, const Context& context);
  size_t Visit(size_t node, Context context, bool slotRoot, bool rootCanvas);

  std::uint64_t _nodesVersion = 0;
  const void* _nodesScene = nullptr;
  std::vector<Node> _nodes;
  std::vector<Root> _roots;
  std::vector<std::vector<int>> _orders;
  std::vector<Slot> _slots;
  std::vector<UiElement> _gathered;  // per slot, in visiting order
  std::vector<UiElement> _elements;
  Vector2 _screen{0};
};

}  // namespace engine::ui
