#include "game/level/bots/MoveToRandomPoint.h"

#include <cmath>

#include "game/level/Character.h"
#include "game/level/bots/RaceBotHelper.h"

namespace game {

using engine::Vector3;

MoveToRandomPoint::MoveToRandomPoint(Character* character, BotController* botController)
    : _character(character), _botController(botController) {}

void MoveToRandomPoint::OnEnter() {
  _index = 0;
  _randomPoint = RaceBotHelper::GetRandomLocation();
  if (Character* character = _character.Get())
    (void)RaceBotHelper::FindPath(*character, _randomPoint, _navMeshPath);  // a miss leaves no corners
  else
    _navMeshPath.Clear();
}

void MoveToRandomPoint::Tick() {
  Character* character = _character.Get();
  if (!character || Completed()) return;
  const Vector3& corner = _navMeshPath.Corners[size_t(_index)];
  const Vector3 position = character->transform().position();
  if (glm::length(engine::Vector2(corner.x - position.x, corner.z - position.z)) >= REACH_DISTANCE)
    RaceBotHelper::UpdateMoveDirection(*character, corner);
  else if (std::fabs(corner.y - position.y) <= REACH_DISTANCE)
    ++_index;
  else
    character->moveDirection = Vector3{0.f};  // under or over the corner: wait to rise or fall to it
}

void MoveToRandomPoint::OnExit() {
  if (Character* character = _character.Get()) character->moveDirection = Vector3{0.f};
}

bool MoveToRandomPoint::Completed() const { return _index >= int(_navMeshPath.Corners.size()); }

}  // namespace game
