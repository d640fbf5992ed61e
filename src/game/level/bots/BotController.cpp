/*
 * Builds a state machine over three states on activation, ticks it every physics step and then
 * records whether the character is getting anywhere. The controller owns both the machine and the
 * states, while the transitions hold bare pointers to those states.
 */
#include "game/level/bots/BotController.h"

#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "game/level/Character.h"
#include "game/level/bots/Idle.h"
#include "game/level/bots/MoveToRandomPoint.h"
#include "game/level/bots/Pursuit.h"
#include "game/level/bots/StateMachine.h"

namespace game {

BotController::BotController() = default;
// Defined here because the header only forward-declares the state types, and unique_ptr needs them
// complete to delete them.
BotController::~BotController() = default;

void BotController::OnEnable() {
  _character = GetComponent<Character>();
  Character* character = _character.Get();
  if (!character) {
    engine::Log::Error("BotController: no Character on " + name());
    // On a first activation this leaves _states null, which FixedUpdate checks.
    return;
  }
  character->moveDirection = engine::Vector3{0.f};
  // The old machine goes first: its states may still point at the old ones.
  _states.reset();
  _moveToRandomPoint = std::make_unique<MoveToRandomPoint>(character, this);
  _idle = std::make_unique<Idle>(character, this);
  _pursuit = std::make_unique<Pursuit>(character, this);
  _states = std::make_unique<StateMachine>();
  MoveToRandomPoint* wander = _moveToRandomPoint.get();
  Idle* idle = _idle.get();
  Pursuit* pursuit = _pursuit.get();
  _states->AddTransition(wander, idle, [wander] { return wander->Completed(); });
  _states->AddTransition(idle, wander, [idle] { return idle->Completed(); });
  _states->AddTransition(pursuit, wander, [pursuit] { return pursuit->CantPerform(); });
  // Names no source state, so a pursuit can interrupt wandering or idling; it ends by going back
  // to wandering.
  _states->AddAnyTransition(pursuit, [pursuit] { return pursuit->CanPerform(); });
  _states->SetState(wander);
}

void BotController::FixedUpdate() {
  if (!_states) return;
  _states->Tick();
  // Comes after the tick, so it sees the direction chosen in this step.
  MeasureProgress();
}

void BotController::OnDisable() {
  Character* character = _character.Get();
  if (!character) return;
  character->moveDirection = engine::Vector3{0.f};
  _stuckMeter.Step(character->transform().position(), false, 0.f);  // a pause ends the window
}

void BotController::MeasureProgress() {
  Character* character = _character.Get();
  if (!character) return;
  const engine::Vector3 d = character->moveDirection;
  // The limit applies to the squared length, so it means a length of 1e-5. A character that is not
  // Moveable does not count as trying.
  const bool trying = character->Moveable && glm::dot(d, d) >= 1e-10f;
  _stuckMeter.Step(character->transform().position(), trying, engine::Time::fixedDeltaTime());
}

}  // namespace game
