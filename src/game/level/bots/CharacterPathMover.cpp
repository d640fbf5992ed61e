#include "game/level/bots/CharacterPathMover.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "game/level/Character.h"
#include "game/level/bots/RaceBotHelper.h"

namespace game {

using engine::Vector3;

namespace {

const std::vector<Vector3> kNoCorners;

}  // namespace

CharacterPathMover::CharacterPathMover(Character* character) : _character(character) {}

const std::vector<Vector3>& CharacterPathMover::Corners() const { return _rightCorners ? *_rightCorners : kNoCorners; }

void CharacterPathMover::SetTarget(engine::GameObject* target) {
  _objectTarget = target;
  if (target) SetTarget(target->transform().position());
}

void CharacterPathMover::SetTarget(const Vector3& target) {
  Character* character = _character.Get();
  if (!character) return;
  const Vector3 d = target - _target;
  if (glm::dot(d, d) < SAME_TARGET_SQR_DISTANCE) return;
  // A second moved target within one step waits for the next step; keeping the old target point
  // makes that step see it as moved.
  if (!IsFirstQueryOfStep()) return;
  _target = target;
  _lastQueryStepTime = engine::Time::fixedTime();
  ++_queryCount;
  if (!RaceBotHelper::FindPath(*character, target, _navMeshPath)) return;  // keep following the old path
  _index = 1;
  _rightCorners = _navMeshPath.Corners;
  if (character->GetLasIsGrounded() && _rightCorners->size() > 1 &&
      RaceBotHelper::FlatDistance(character->transform().position(), (*_rightCorners)[1]) < SKIP_CORNER_DISTANCE)
    _index = 2;
}

void CharacterPathMover::Update() {
  Character* character = _character.Get();
  if (!character || !_rightCorners) return;
  const auto& corners = *_rightCorners;
  if (_index < int(corners.size())) {
    const Vector3& corner = corners[size_t(_index)];
    const Vector3 position = character->transform().position();
    const bool grounded = character->GetLasIsGrounded();
    if (RaceBotHelper::FlatDistance(position, corner) < REACH_DISTANCE) {
      if (grounded)
        ++_index;  // no steering this step
      else
        character->moveDirection = Vector3{0.f};  // reached from above: wait for the landing
    } else if (grounded && std::fabs(corner.y - position.y) <= REACH_DISTANCE &&
               RaceBotHelper::HasPassed(*character, corner)) {
      ++_index;
    } else {
      RaceBotHelper::UpdateMoveDirection(*character, corner);
    }
    return;
  }
  if (Strategy == CharacterPathMoverStrategyOnPathComplete::MoveToTarget)
    RaceBotHelper::UpdateMoveDirection(*character, _target);
  else
    character->moveDirection = Vector3{0.f};
}

bool CharacterPathMover::IsFirstQueryOfStep() const {
  // The fixed time names the step; calls between two steps count to the one before.
  return engine::Time::fixedTime() != _lastQueryStepTime;
}

}  // namespace game
