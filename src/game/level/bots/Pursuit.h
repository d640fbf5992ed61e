#pragma once
#include "engine/object/Ref.h"
#include "game/level/bots/CharacterPathMover.h"
#include "game/level/bots/IState.h"

namespace engine {
class GameObject;
}

namespace game {

class BotController;
class Character;

// Chase while carrying the bomb: follow a path to a character in reach, re-planned every step the
// pursuer is grounded, so that touching it passes the bomb on.
class Pursuit : public IState {
 public:
  Pursuit(Character* character, BotController* botController);

  void Tick() override;
  void OnEnter() override {}
  void OnExit() override;
  // Holding the bomb, grounded, and somebody eligible in reach (checked in that order).
  bool CanPerform() const;
  // Not holding the bomb, or nobody eligible in reach.
  bool CantPerform() const;

  engine::GameObject* TargetCharacter() const { return _targetCharacter.Get(); }
  const CharacterPathMover& Mover() const { return _mover; }

 private:
  engine::GameObject* FindEnemy() const;

  engine::Ref<Character> _character;
  BotController* _botController;
  engine::Ref<engine::GameObject> _targetCharacter;
  CharacterPathMover _mover;
};

}  // namespace game
