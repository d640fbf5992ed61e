/*
 * Chases one character at a time while the bot holds an attached object. Tick searches for a
 * target when it has none, hands it to the path mover while grounded, and lets the mover steer.
 * CanPerform and CantPerform run searches of their own and leave the chosen target alone.
 */
#include "game/level/bots/Pursuit.h"

#include "engine/object/GameObject.h"
#include "game/level/Character.h"
#include "game/level/bots/BotController.h"
#include "game/level/bots/BotHelper.h"

namespace game {

Pursuit::Pursuit(Character* character, BotController* botController)
    : _character(character), _botController(botController), _mover(character) {
  _mover.Strategy = CharacterPathMoverStrategyOnPathComplete::Stop;
}

bool Pursuit::CanPerform() const {
  const Character* character = _character.Get();
  // A bot without the bomb never searches.
  return character && character->HasAttachedObject() && character->GetLasIsGrounded() && FindEnemy();
}

bool Pursuit::CantPerform() const {
  const Character* character = _character.Get();
  return !character || character->DoNotHasAttachedObject() || !FindEnemy();
}

void Pursuit::OnExit() { _targetCharacter = nullptr; }

void Pursuit::Tick() {
  Character* character = _character.Get();
  if (!character) return;
  if (!_targetCharacter) {
    _targetCharacter = FindEnemy();
    if (!_targetCharacter) return;
  }
  if (character->GetLasIsGrounded()) {
    engine::GameObject* target = _targetCharacter.Get();
    _mover.SetTarget(target);
    const Character* targetCharacter = target->GetComponent<Character>();
    // Nearer rivals or a cooldown starting mid-chase do not cause a switch; once the target is
    // dropped here, the next Tick searches again.
    if (target->transform().position().y < BotHelper::LOST_HEIGHT || !targetCharacter || targetCharacter->Invisible())
      _targetCharacter = nullptr;
  }
  // In the air no new target is set, but steering along the existing path goes on.
  _mover.Update();
}

engine::GameObject* Pursuit::FindEnemy() const {
  return BotHelper::FindEnemyForPursuit(&_character->transform(), _botController->MaxSeekRadius);
}

}  // namespace game
