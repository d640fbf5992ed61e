#pragma once
#include "engine/object/Ref.h"
#include "engine/ui/UiEvents.h"

namespace engine::ui {

class UiFrame;

// Turns the engine's one pointer into UI events, once per frame after the input is read:
// enter/exit as the topmost hit changes; down to the first down handler at or above the hit (or
// the first click handler); a click when the release lands on the object that took the press
// and no other object took a drag; drags to the first drag handler above the hit once the pointer
// has moved `dragThreshold` pixels from the press. A press also moves the selection (the object
// that takes the keyboard) to the first select handler at or above the hit, or to none.
class EventSystem {
 public:
  // The current world's, none before its first canvas.
  static EventSystem* current();

  float dragThreshold = 10;

  GameObject* selected() const { return _selected.Get(); }
  void SetSelected(GameObject* go);
  // The pointer was over a UI graphic that takes it, as of the last processed frame.
  bool IsPointerOverUi() const { return _overUi; }
  const PointerEventData& pointer() const { return _data; }

  // A press this frame away from the selected object deselects it before the press is sent
  // (deselect handlers may change what takes the pointer): true when it did, so the caller lays
  // the frame out again before Process.
  bool EndSelectionForPress(const UiFrame& frame);
  void Process(const UiFrame& frame);

 private:
  void UpdateHover(GameObject* hit);
  void Press(GameObject* hit);
  void Move();
  void Release(GameObject* hit);

  PointerEventData _data;
  Ref<GameObject> _selected;
  bool _pressed = false;
  bool _overUi = false;
  bool _hasPosition = false;
};

}  // namespace engine::ui
