#pragma once

namespace game {

// One behaviour of a bot's brain. The machine calls OnExit of the state it leaves, then OnEnter of
// the new one, and Tick once per physics step while the state is current.
class IState {
 public:
  virtual ~IState() = default;
  virtual void Tick() = 0;
  virtual void OnEnter() = 0;
  virtual void OnExit() = 0;
};

}  // namespace game
