#pragma once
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

// One pass over every enabled canvas: lays it out and lists its visible graphics in drawing
// order (canvases by sorting order, then hierarchy order; inside a canvas, parents before
// children and earlier siblings first). The pointer's hit is the last listed element that
// takes it, so what is drawn on top is what gets the touch.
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
  struct Slot {
    Canvas* canvas = nullptr;
    Context context;
    std::vector<int> order;  // hierarchy position, for ties
    size_t first = 0, count = 0;
  };

  void AddSlot(Canvas& canvas, const Context& context);
  void Visit(GameObject& go, Context context, bool slotRoot);

  std::vector<Slot> _slots;
  std::vector<UiElement> _gathered;  // per slot, in visiting order
  std::vector<UiElement> _elements;
  Vector2 _screen{0};
};

}  // namespace engine::ui
