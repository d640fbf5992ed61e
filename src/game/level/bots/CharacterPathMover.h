#pragma once
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavPath.h"
#include "engine/object/Ref.h"
#include "game/level/bots/CharacterPathMoverStrategyOnPathComplete.h"
#include "game/level/bots/RaceBotHelper.h"

namespace engine {
class GameObject;
}

namespace game {

class Character;

// Follows a navigation path toward a target that may move, by writing the character's
// moveDirection. Its owner calls SetTarget and Update once per physics step; a new path is asked
// for only when the target point moved, and at most once per physics step.
class CharacterPathMover {
 public:
  // A corner nearer than this (horizontally) counts as reached.
  static constexpr float REACH_DISTANCE = RaceBotHelper::CORNER_REACH;
  // Right after re-planning, a first corner this close is skipped so that re-planning every step
  // does not make the character stutter toward its own neighbourhood.
  static constexpr float SKIP_CORNER_DISTANCE = 1.25f;
  // Squared distance under which a target counts as not moved.
  static constexpr float SAME_TARGET_SQR_DISTANCE = 1e-10f;

  explicit CharacterPathMover(Character* character);

  CharacterPathMoverStrategyOnPathComplete Strategy = CharacterPathMoverStrategyOnPathComplete::Stop;

  // Keeps the object and follows its current position.
  void SetTarget(engine::GameObject* target);
  void SetTarget(const engine::Vector3& target);
  void Update();

  // What the follower is doing, for its owner and tests.
  const engine::Vector3& Target() const { return _target; }
  engine::GameObject* ObjectTarget() const { return _objectTarget.Get(); }
  bool HasPath() const { return _rightCorners.has_value(); }
  const std::vector<engine::Vector3>& Corners() const;
  int Index() const { return _index; }
  // Path queries made so far.
  int QueryCount() const { return _queryCount; }

 private:
  bool IsFirstQueryOfStep() const;

  engine::Ref<Character> _character;
  engine::Vector3 _target{0.f};
  engine::Ref<engine::GameObject> _objectTarget;
  engine::NavPath _navMeshPath;
  // Corners of the last successful query; none before the first.
  std::optional<std::vector<engine::Vector3>> _rightCorners;
  int _index = 0;
  double _lastQueryStepTime = -1;
  int _queryCount = 0;
};

}  // namespace game
