/*
 * Holds a bot still for a randomly drawn wait: entering zeroes the steering and fixes an end time,
 * and Completed compares the clock with it, so no per-step work is needed.
 */
#include "game/level/bots/Idle.h"

#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/level/Character.h"

namespace game {

Idle::Idle(Character* character, BotController* botController) : _character(character), _botController(botController) {}

void Idle::OnEnter() {
  if (Character* character = _character.Get()) character->moveDirection = engine::Vector3{0.f};
  _waitTo = engine::Time::time() + double(engine::Random::Range(0, 2));
}

bool Idle::Completed() const { return _waitTo <= engine::Time::time(); }

}  // namespace game
