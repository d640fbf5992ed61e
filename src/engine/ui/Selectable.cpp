/*
 * Tracks the pointer over a control and turns that state into a tint on its target graphic. The
 * pointer handlers only set flags; ApplyTint reads them each frame in LateUpdate, and OnDisable
 * clears them along with the tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

Event<>& Selectable::AnyTapped() {
  static Event<> tapped;
  return tapped;
}

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::Resolve(gameObject()).interactable;
}

void Selectable::OnPointerEnter(PointerEventData&) { _pointerInside = true; }
void Selectable::OnPointerExit(PointerEventData&) { _pointerInside = false; }
void Selectable::OnPointerDown(PointerEventData&) { _pointerDown = true; }
void Selectable::OnPointerUp(PointerEventData&) { _pointerDown = false; }

Graphic* Selectable::GetTargetGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

// Once per frame, so the look follows the groups above as well as the pointer.
void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::ApplyTint() {
  Graphic* g = GetTargetGraphic();
  if (!g) return;
  if (transition != Transition::ColorTint) {
    // White leaves the graphic's own colour unchanged, clearing any earlier tint.
    g->tint = Color{1, 1, 1, 1};
    return;
  }
  // The first match wins, so disabled hides the pointer states. A press that slides off the
  // control shows normalColor, because IsPressed also needs the pointer inside.
  const Color& c = !IsInteractable() ? disabledColor
                   : IsPressed()     ? pressedColor
                   : _pointerInside  ? highlightedColor
                                     : normalColor;
  const float m = colorMultiplier;
  g->tint = {std::min(c.r * m, 1.f), std::min(c.g * m, 1.f), std::min(c.b * m, 1.f), std::min(c.a * m, 1.f)};
}

void Selectable::OnDisable() {
  _pointerInside = _pointerDown = false;
  if (Graphic* g = GetTargetGraphic()) g->tint = Color{1, 1, 1, 1};
}

}  // namespace engine::ui
