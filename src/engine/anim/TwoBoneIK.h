#pragma once
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class Animator;
class GameObject;
class Transform;

// Analytic two-bone inverse kinematics (shoulder, elbow, hand): turns the upper and lower bones
// so that the end bone sits on `Target`, bending the middle joint toward `Hint`. It runs in
// LateUpdate, after the Animator has posed the rig for the frame, and blends from that pose by
// `Weight`. A target out of reach gets the chain pointing straight at it; one too close gets as
// near as the bone lengths allow.
//
// Without a hint the chain keeps the bend plane of the pose it starts from; a straight chain
// then bends toward the root's down, or its back when the target is straight below.
//
// It rests while the Animator above its chain is culled (headless).
//
// When nothing else writes the bones between frames (no Animator, or one that is disabled),
// the solver starts again from the pose it found rather than from its own answer, so weights
// below one do not creep; disabling it hands that pose back.
class TwoBoneIK : public Component {
 public:
  Ref<GameObject> Root;
  Ref<GameObject> Upper;
  Ref<GameObject> Lower;
  Ref<GameObject> End;
  Ref<GameObject> Target;
  Ref<GameObject> Hint;
  float Weight = 1;  // 0 leaves the pose alone, 1 reaches the target

  // Any of them may be none; the solver then does nothing until a complete chain is set.
  void SetChain(Transform* upper, Transform* lower, Transform* end, Transform* root);
  void SetTarget(Transform* target);
  Transform* target() const;

  // Solves now (LateUpdate does this every frame while enabled).
  void Solve();

  struct Solution {
    Vector3 lower, end;  // where the middle and end joints go
    bool reached = false;
  };
  // The joint positions for a chain at `upper`, `lower`, `end` reaching for `target`, bending
  // toward `bendHint` (a direction from `upper`), or `fallbackBend` when the hint lies on the
  // line to the target. Degenerate bones (zero length) answer the chain as it is.
  static Solution SolvePositions(const Vector3& upper, const Vector3& lower, const Vector3& end, const Vector3& target,
                                 const Vector3& bendHint, const Vector3& fallbackBend);

 protected:
  void LateUpdate() override { Solve(); }
  void OnDisable() override;

 private:
  void TakeBackFoundPose();
  void ReportIncompleteOnce();
  bool IsRigCulled(GameObject& upper);

  // What the last solve found and wrote, to tell whether anything posed the bones since.
  Ref<GameObject> _wroteUpper, _wroteLower;
  Quaternion _foundUpper{1, 0, 0, 0}, _foundLower{1, 0, 0, 0};
  Quaternion _writtenUpper{1, 0, 0, 0}, _writtenLower{1, 0, 0, 0};
  bool _reportedIncomplete = false;
  // The controller posing the chain, looked up again when the upper bone changes.
  Ref<GameObject> _animatorOf;
  Ref<Animator> _animator;
};

}  // namespace engine
