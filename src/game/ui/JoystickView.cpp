#include "game/ui/JoystickView.h"

#include "engine/object/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/level/Joystick.h"

namespace game {

void JoystickView::LateUpdate() {
  Joystick* joystick = Source.Get();
  if (!joystick) return;
  const bool held = (engine::Input::GetPointer() || engine::Input::GetPointerDown()) && joystick->IsSteering();
  if (Base) {
    joystick->canvasScaleFactor = Base->scaleFactor();
    Place(*Base, joystick->CenterPosition(), held);
  }
  if (Knob) Place(*Knob, joystick->KnobPosition(), held);
}

// Pinned at the canvas's bottom-left corner, so the anchored position is the screen point in
// canvas units.
void JoystickView::Place(engine::ui::RectTransform& rect, engine::Vector2 screen, bool shown) {
  if (rect.gameObject()->activeSelf() != shown) rect.gameObject()->SetActive(shown);
  const float scale = rect.scaleFactor() > 0 ? rect.scaleFactor() : 1.f;
  rect.SetAnchors({0, 0}, {0, 0});
  rect.anchoredPosition = screen / scale;
}

}  // namespace game
