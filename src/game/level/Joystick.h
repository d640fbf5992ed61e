#pragma once
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The floating on-screen joystick: the base and knob jump to where the finger goes down, the
// knob follows within a ring and, unless fixed, drags the base along once the finger leaves
// the ring. Publishes a unit direction, or (0, 0).
//
// `center` and `knob` are screen-overlay objects whose transform x and y are screen pixels;
// the base's width and the canvas scale factor size the ring.
class Joystick : public engine::Component {
 public:
  engine::Ref<engine::GameObject> center;
  engine::Ref<engine::GameObject> knob;
  float centerWidth = 200;  // the base's width in canvas units
  float range = 0.5f;       // ring radius as a fraction of the base's width
  bool fixedJoystick = false;
  engine::Vector2 direction{0.f};
  float canvasScaleFactor = 1;

  // One frame of the pointer: pressed, held or released at `pointer` (screen pixels).
  void Press(const engine::Vector2& pointer);
  void Hold(const engine::Vector2& pointer);
  void Release();

  // Whether a character is steered by it now: the view hides the ring once nobody is (the player
  // won or died) even while the finger is still down.
  bool IsSteering() const { return _steerers > 0; }
  void AddSteerer(int delta) { _steerers += delta; }

  engine::Vector2 CenterPosition() const;
  engine::Vector2 KnobPosition() const;

 protected:
  void Update() override;

 private:
  static constexpr float MIN_OFFSET = 1e-5f;
  static constexpr float ON_RING = 1e-10f;

  int _steerers = 0;

  void SetCenterPosition(const engine::Vector2& p);
  void SetKnobPosition(const engine::Vector2& p);
};

}  // namespace game
