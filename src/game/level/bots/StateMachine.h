#pragma once
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/level/bots/IState.h"

namespace game {

// A small state machine driven by conditions. Outgoing transitions are keyed by the state's class,
// not the object: two states of one class share them. Any-transitions are checked first, every
// tick, from every state. The machine does not own its states.
class StateMachine {
 public:
  class Transition {
   public:
    Transition(IState* to, std::function<bool()> condition) : _to(to), _condition(std::move(condition)) {}
    IState* To() const { return _to; }
    const std::function<bool()>& Condition() const { return _condition; }

   private:
    IState* _to;
    std::function<bool()> _condition;
  };

  StateMachine() = default;
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  // Takes the first transition whose condition holds (any-transitions, then the current state's),
  // then ticks the current state.
  void Tick();
  // Leaves the current state and enters `state`; nothing happens when it is already current.
  void SetState(IState* state);
  void AddTransition(IState* from, IState* to, std::function<bool()> predicate);
  void AddAnyTransition(IState* state, std::function<bool()> predicate);
  // The first transition whose condition holds, or none; evaluates no condition after it.
  const Transition* GetTransition() const;

  IState* CurrentState() const { return _currentState; }

 private:
  // Transition list of a state class that has none; never added to.
  static const std::vector<Transition> EmptyTransitions;

  IState* _currentState = nullptr;
  std::unordered_map<std::type_index, std::vector<Transition>> _transitions;
  const std::vector<Transition>* _currentTransitions = &EmptyTransitions;
  std::vector<Transition> _anyTransitions;
};

}  // namespace game
