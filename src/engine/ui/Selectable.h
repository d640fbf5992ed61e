#pragma once
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvents.h"

namespace engine::ui {

// Base of the controls: the interactable switch and the colour tint of the target graphic for
// the normal, hovered, pressed and disabled looks. A control is interactable when its own switch
// and every canvas group above it allow it; a disabled control still blocks the pointer.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1 };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  // Tinted graphic; the Graphic on the same object when none is given.
  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;

  // Raised by every click a button or toggle accepts, after its own handlers: one place for the
  // interface's tap sound.
  static Event<>& AnyTapped();

  bool IsInteractable() const;
  bool isPointerInside() const { return _pointerInside; }
  bool isPointerDown() const { return _pointerDown; }
  bool IsPressed() const { return _pointerInside && _pointerDown; }

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;
  Graphic* GetTargetGraphic() const;
  void ApplyTint();

 private:
  bool _pointerInside = false;
  bool _pointerDown = false;
};

}  // namespace engine::ui
