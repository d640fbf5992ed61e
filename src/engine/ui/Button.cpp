/*
 * Raises onClick and then AnyTapped, but only while active and interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
  AnyTapped().Invoke();
}

}  // namespace engine::ui
