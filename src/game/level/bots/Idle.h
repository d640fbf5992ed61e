#pragma once
#include "engine/object/Ref.h"
#include "game/level/bots/IState.h"

namespace game {

class BotController;
class Character;

// A pause of 0 or 1 whole seconds of game time between two wander legs.
class Idle : public IState {
 public:
  Idle(Character* character, BotController* botController);

  void Tick() override {}
  void OnEnter() override;
  void OnExit() override {}
  bool Completed() const;

  double WaitTo() const { return _waitTo; }

 private:
  engine::Ref<Character> _character;
  BotController* _botController;
  double _waitTo = 0;
};

}  // namespace game
