/*
 * Gives the character its movement direction on each physics step, from the autopilot or the
 * joystick, with the replay having the last word. Enabling registers this controller as a steerer
 * of the joystick, and disabling withdraws it and stops the character.
 */
#include "game/level/UserController.h"

#include "core/utils/SceneObjectUtils.h"
#include "engine/object/GameObject.h"
#include "game/level/Character.h"
#include "game/level/Joystick.h"
#include "game/level/PlayerAutopilot.h"
#include "game/replay/MatchReplay.h"

namespace game {

void UserController::OnEnable() {
  _character = GetComponent<Character>();
  FindJoystick();
  SetSteering(true);
  _tempVector3 = engine::Vector3{0.f};
}

// Repeating both calls is harmless: a joystick already found is kept, and one already counted is
// not counted again.
void UserController::Start() {
  FindJoystick();
  SetSteering(true);
}

void UserController::FindJoystick() {
  if (Joystick) return;
  if (engine::GameObject* root = core::SceneObjectUtils::FindByRootPath("Joystick"))
    Joystick = root->GetComponentInChildren<game::Joystick>(true);
}

void UserController::OnDisable() {
  SetSteering(false);
  if (_character) _character->moveDirection = engine::Vector3{0.f};
}

// _steering holds the joystick that was counted, so the decrement reaches that one even if
// Joystick was reassigned meanwhile.
void UserController::SetSteering(bool on) {
  if (on == bool(_steering)) return;
  game::Joystick* joystick = on ? Joystick.Get() : _steering.Get();
  if (joystick) joystick->AddSteerer(on ? 1 : -1);
  _steering = on ? joystick : nullptr;
}

void UserController::FixedUpdate() {
  if (!_character) return;
  engine::Vector2 direction{0.f};
  const bool replaying = MatchReplay::Current() && MatchReplay::Current()->IsPlaying();
  if (PlayerAutopilot::IsEnabled() && !replaying) {
    direction = PlayerAutopilot::Steer(*_character);
  } else if (Joystick && !replaying) {
    direction = Joystick->direction;
  }
  // Recorded (or played back) as the replay holds it, so live and replay steer alike.
  direction = MatchReplay::TakeStep(direction);
  // When the finger is not the source, the joystick is given the direction actually used.
  if (Joystick && (PlayerAutopilot::IsEnabled() || replaying)) Joystick->direction = direction;
  _tempVector3.x = direction.x;
  _tempVector3.z = direction.y;
  _character->moveDirection = _tempVector3;
}

}  // namespace game
