#pragma once
#include "engine/math/Math.h"
#include "engine/nav/NavPath.h"
#include "engine/object/Ref.h"
#include "game/level/bots/IState.h"
#include "game/level/bots/RaceBotHelper.h"

namespace game {

class BotController;
class Character;

// Wander: walk the navigation path to a random point of the level. A point that cannot be reached
// leaves an empty path, which completes at once.
class MoveToRandomPoint : public IState {
 public:
  // A corner nearer than this, horizontally and vertically, counts as reached.
  static constexpr float REACH_DISTANCE = RaceBotHelper::CORNER_REACH;
  // A corner not reached within GIVE_UP_BASE seconds plus twice its running time ends the leg:
  // bots crowding onto one corner, or one pushed off the mesh against a wall, would otherwise
  // push for ever.
  static constexpr float GIVE_UP_BASE = 2.f;

  MoveToRandomPoint(Character* character, BotController* botController);

  void Tick() override;
  void OnEnter() override;
  void OnExit() override;
  bool Completed() const;

  const engine::Vector3& RandomPoint() const { return _randomPoint; }
  const engine::NavPath& Path() const { return _navMeshPath; }
  int Index() const { return _index; }

 private:
  void NextCorner(int index);

  engine::Ref<Character> _character;
  BotController* _botController;
  engine::Vector3 _randomPoint{0.f};
  engine::NavPath _navMeshPath;
  int _index = 0;
  double _giveUpAt = 0;  // game time
};

}  // namespace game
