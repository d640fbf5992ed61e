/*
 * Runs one current state and switches it when a registered condition holds. Each Tick first looks
 * for a transition and then ticks whichever state is current, so a newly entered state gets its
 * first Tick in the same step.
 */
#include "game/level/bots/StateMachine.h"

#include <typeinfo>

namespace game {

const std::vector<StateMachine::Transition> StateMachine::EmptyTransitions;

void StateMachine::Tick() {
  if (const Transition* transition = GetTransition()) SetState(transition->To());
  if (_currentState) _currentState->Tick();
}

void StateMachine::SetState(IState* state) {
  if (state == _currentState) return;
  if (_currentState) _currentState->OnExit();
  _currentState = state;
  // Reset before the lookup, so that a null state or one without transitions still leaves a valid
  // list for GetTransition to walk.
  _currentTransitions = &EmptyTransitions;
  if (state) {
    // Lists are keyed by the state's dynamic type, so two instances of one class share their
    // transitions.
    if (auto it = _transitions.find(std::type_index(typeid(*state))); it != _transitions.end())
      _currentTransitions = &it->second;
    state->OnEnter();
  }
}

void StateMachine::AddTransition(IState* from, IState* to, std::function<bool()> predicate) {
  // Adding may grow the map but never moves a list already in it, so _currentTransitions holds.
  _transitions[std::type_index(typeid(*from))].emplace_back(to, std::move(predicate));
}

void StateMachine::AddAnyTransition(IState* state, std::function<bool()> predicate) {
  _anyTransitions.emplace_back(state, std::move(predicate));
}

const StateMachine::Transition* StateMachine::GetTransition() const {
  // The first condition that holds wins, in order of adding. One that leads to the state already
  // current changes nothing, yet still keeps that state's own transitions from being tried.
  for (const Transition& t : _anyTransitions)
    if (t.Condition()()) return &t;
  for (const Transition& t : *_currentTransitions)
    if (t.Condition()()) return &t;
  return nullptr;
}

}  // namespace game
