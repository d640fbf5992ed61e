#pragma once
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace game {

class Character;
class Joystick;

// Steers the player's character with the joystick: screen right is world +x, screen up world
// +z, whatever the camera does. In headless runs the autopilot moves the joystick.
class UserController : public engine::Component {
 public:
  // The scene's joystick; when the template leaves it unset, the one under the root "Joystick".
  engine::Ref<game::Joystick> Joystick;

 protected:
  void OnEnable() override;
  void Start() override;  // the scene's joystick may come after this object
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void FindJoystick();
  // Counts this controller on its joystick while it is active, once.
  void SetSteering(bool on);

  engine::Ref<Character> _character;
  engine::Ref<game::Joystick> _steering;
  engine::Vector3 _tempVector3{0.f};
};

}  // namespace game
