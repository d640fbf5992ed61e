#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class Joystick;

// Draws the floating joystick under the finger: its base and knob follow the joystick's screen
// positions while the pointer is held and a character is steered by it, and are hidden otherwise
// (so a finger still down when the match ends leaves no ring under the result). Tells the joystick the canvas
// scale so its ring matches the drawn base.
class JoystickView : public engine::Component {
 public:
  engine::Ref<Joystick> Source;
  engine::Ref<engine::ui::RectTransform> Base;
  engine::Ref<engine::ui::RectTransform> Knob;

 protected:
  void LateUpdate() override;

 private:
  static void Place(engine::ui::RectTransform& rect, engine::Vector2 screen, bool shown);
};

}  // namespace game
