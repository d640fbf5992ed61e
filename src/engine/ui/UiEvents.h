#pragma once
// What the UI toolkit tells components about the pointer and the selection. A component takes an
// event by deriving from its handler; the event system sends it to the first active, enabled
// component on the hit object or above it that has the handler, so a button inside a scroll view
// takes clicks while the scroll view takes drags.
#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine::ui {

// The one pointer (mouse or first touch). Positions in screen pixels from the bottom-left.
struct PointerEventData {
  Vector2 position{0};
  Vector2 delta{0};  // since the last frame
  Vector2 pressPosition{0};
  Ref<GameObject> pointerEnter;  // topmost object under the pointer
  Ref<GameObject> pointerPress;  // object that took the press; none once a drag elsewhere took over
  Ref<GameObject> pointerDrag;   // object that takes the drag
  bool dragging = false;
  bool eligibleForClick = false;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};

// Sent to the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};

// Press and release on the same object, with no drag taken over by another object in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};

// At the press, to the object that would take a drag (a scroll view stops its inertia here).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};

// Once the pointer has moved the drag threshold away from the press.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

// The selected object takes the keyboard (an input field being edited).
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};

class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

// Every frame while selected, after the pointer events.
class IUpdateSelectedHandler {
 public:
  virtual ~IUpdateSelectedHandler() = default;
  virtual void OnUpdateSelected() = 0;
};

}  // namespace engine::ui
