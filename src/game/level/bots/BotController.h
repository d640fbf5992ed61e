#pragma once
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/data/BotDifficult.h"
#include "game/level/bots/BotStuckMeter.h"

namespace game {

class Character;
class Idle;
class MoveToRandomPoint;
class Pursuit;
class StateMachine;

// The brain of a bot: wanders the level, pauses, and chases somebody while it holds the bomb.
// Runs once per physics step and only writes its character's moveDirection. Every activation
// builds a fresh machine; deactivation stops the character.
class BotController : public engine::Component {
 public:
  BotController();
  ~BotController() override;

  float MaxSeekRadius = 100.f;
  BotDifficult Difficult = BotDifficult::Easy;

  void OnEnable() override;
  void FixedUpdate() override;
  void OnDisable() override;

  StateMachine* States() const { return _states.get(); }
  MoveToRandomPoint* MoveToRandomPointState() const { return _moveToRandomPoint.get(); }
  Idle* IdleState() const { return _idle.get(); }
  Pursuit* PursuitState() const { return _pursuit.get(); }

  // Seconds this bot spent trying to move without getting anywhere, and trying to move at all.
  float GetStuckTime() const { return _stuckMeter.StuckTime(); }
  float GetTryingTime() const { return _stuckMeter.TryingTime(); }

 private:
  void MeasureProgress();

  engine::Ref<Character> _character;
  std::unique_ptr<StateMachine> _states;
  std::unique_ptr<MoveToRandomPoint> _moveToRandomPoint;
  std::unique_ptr<Idle> _idle;
  std::unique_ptr<Pursuit> _pursuit;
  BotStuckMeter _stuckMeter;
};

}  // namespace game
