/*
 * Walks a character corner by corner along a path to a random point. Entering plans the path once;
 * each Tick then steers at the current corner, moves on through NextCorner, or abandons the leg.
 * Everything hinges on _index: once it reaches the corner count, Completed is true and Tick does
 * nothing.
 */
#include "game/level/bots/MoveToRandomPoint.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "game/level/Character.h"
#include "game/level/bots/RaceBotHelper.h"

namespace game {

using engine::Vector3;

MoveToRandomPoint::MoveToRandomPoint(Character* character, BotController* botController)
    : _character(character), _botController(botController) {}

void MoveToRandomPoint::OnEnter() {
  _randomPoint = RaceBotHelper::GetRandomLocation();
  if (Character* character = _character.Get())
    (void)RaceBotHelper::FindPath(*character, _randomPoint, _navMeshPath);  // a miss leaves no corners
  else
    _navMeshPath.Clear();
  NextCorner(0);
}

void MoveToRandomPoint::NextCorner(int index) {
  _index = index;
  const Character* character = _character.Get();
  if (!character || Completed()) return;
  const float distance =
      RaceBotHelper::FlatDistance(character->transform().position(), _navMeshPath.Corners[size_t(index)]);
  // Each corner gets its own deadline: 6 units away at speed 3 allows 2 + 2 * 6 / 3 = 6 seconds.
  // The floor of 1 keeps a zero or tiny speed from giving an endless deadline.
  _giveUpAt = engine::Time::time() + GIVE_UP_BASE + 2.f * distance / std::max(character->speed, 1.f);
}

void MoveToRandomPoint::Tick() {
  Character* character = _character.Get();
  if (!character || Completed()) return;
  if (engine::Time::time() > _giveUpAt) {
    // Giving up puts the index past the last corner, so Completed needs no separate flag.
    _index = int(_navMeshPath.Corners.size());
    return;
  }
  const Vector3& corner = _navMeshPath.Corners[size_t(_index)];
  const Vector3 position = character->transform().position();
  const bool level = std::fabs(corner.y - position.y) <= REACH_DISTANCE;
  if (RaceBotHelper::FlatDistance(position, corner) < REACH_DISTANCE) {
    if (level)
      NextCorner(_index + 1);  // no steering this step
    else
      character->moveDirection = Vector3{0.f};  // under or over the corner: wait to rise or fall to it
  } else if (level && RaceBotHelper::HasPassed(*character, corner)) {
    NextCorner(_index + 1);
  } else {
    RaceBotHelper::UpdateMoveDirection(*character, corner);
  }
}

void MoveToRandomPoint::OnExit() {
  if (Character* character = _character.Get()) character->moveDirection = Vector3{0.f};
}

bool MoveToRandomPoint::Completed() const { return _index >= int(_navMeshPath.Corners.size()); }

}  // namespace game
