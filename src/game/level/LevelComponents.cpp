/*
 * Ties the names used in object templates to component classes and their members.
 * RegisterLevelComponents passes the one shared registry through three helpers, each covering one
 * group of types, and a chained Field call adds one member to the type just registered. A template
 * can set a member by name only if it is listed here, so a new designer setting needs its own
 * Field line.
 */
#include "game/level/LevelComponents.h"

#include <string>

#include "engine/anim/TwoBoneIK.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/level/Character.h"
#include "game/level/Joystick.h"
#include "game/level/Pet.h"
#include "game/level/UserController.h"

namespace game {

namespace {

void RegisterCharacter(engine::ComponentRegistry& r) {
  r.Register<Character>("Character")
      .Field("Moveable", &Character::Moveable, true)
      .Field("speed", &Character::speed, 5.f)
      .Field("jumpSpeed", &Character::jumpSpeed, 8.f)
      .Field("DeadLineY", &Character::DeadLineY, -10.f)
      .Field("DeathEffect", &Character::DeathEffect)
      .Field("StartEffect", &Character::StartEffect)
      .Field("LeftHand", &Character::LeftHand)
      .Field("RightHand", &Character::RightHand)
      .Field("AttachedColor", &Character::AttachedColor, engine::Color{1, 0, 0, 1})
      .Field("PetTemplate", &Character::PetTemplate);
}

void RegisterPet(engine::ComponentRegistry& r) {
  // The third arguments repeat the member initialisers in Pet.h, so change both together. Target
  // and the skin have no field name here and are set from code.
  r.Register<Pet>("Pet")
      .Field("Moveable", &Pet::Moveable, true)
      .Field("speed", &Pet::speed, 5.f)
      .Field("jumpSpeed", &Pet::jumpSpeed, 8.f)
      .Field("DeadLineY", &Pet::DeadLineY, -10.f)
      .Field("DistanceToTeleport", &Pet::DistanceToTeleport, 10.f)
      .Field("DistanceToStop", &Pet::DistanceToStop, 0.5f)
      .Field("DeathEffect", &Pet::DeathEffect)
      .Field("StartEffect", &Pet::StartEffect)
      .Field("GroundMask", &Pet::GroundMask, 1 << 8);
}

void RegisterInput(engine::ComponentRegistry& r) {
  // These values likewise match the initialisers in Joystick.h. The direction is left out because
  // it is run-time state, rewritten while the pointer is held.
  r.Register<Joystick>("Joystick")
      .Field("center", &Joystick::center)
      .Field("knob", &Joystick::knob)
      .Field("centerWidth", &Joystick::centerWidth, 200.f)
      .Field("range", &Joystick::range, 0.5f)
      .Field("fixedJoystick", &Joystick::fixedJoystick, false)
      .Field("canvasScaleFactor", &Joystick::canvasScaleFactor, 1.f);
  // May stay unset in a template, as UserController then looks the joystick up itself.
  r.Register<UserController>("UserController").Field("Joystick", &UserController::Joystick);
}

}  // namespace

void RegisterLevelComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  RegisterCharacter(registry);
  RegisterPet(registry);
  RegisterInput(registry);
}

}  // namespace game
