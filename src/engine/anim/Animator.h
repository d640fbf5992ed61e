#pragma once
#include <string>
#include <string_view>

#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/HumanBone.h"
#include "engine/anim/HumanPose.h"
#include "engine/anim/HumanRig.h"
#include "engine/object/Component.h"

namespace engine {

enum class AnimatorCullingMode {
  AlwaysAnimate,
  // While the world does not draw (headless) the states still follow the parameters, but the
  // bones are not posed and the rig's solvers rest: nothing in play reads the pose.
  CullUpdateTransforms,
};

// The humanoid animation controller: bool and trigger parameters pick a state (idle, walk,
// jump, fall, climb, dance) whose procedural clip poses the rig of named bones under this
// object, cross-fading from the pose on screen into each new state over `BlendTime`.
//
// It poses the rig in Update, so solvers that run in LateUpdate (TwoBoneIK) start from this
// frame's clip pose. The bones are found on first use (Awake or the first bone lookup, which
// may come first from a component higher up the tree); a missing bone is one log line per
// controller and is simply not animated.
class Animator : public Component {
 public:
  static constexpr const char* IS_JUMPING = "IsJumping";
  static constexpr const char* IS_WALKING = "IsWalking";
  static constexpr const char* IS_GROUNDED = "IsGrounded";
  static constexpr const char* IS_DANCING = "IsDancing";
  static constexpr const char* IS_CLIMBING = "IsClimbing";

  // Playback rate of clips and blends; 0 (or less) holds the pose.
  float speed = 1;
  // Seconds of a cross-fade between states; 0 switches at once.
  float BlendTime = 0.15f;
  AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

  Animator();

  void SetBool(std::string_view name, bool value) { _params.SetBool(name, value); }
  bool GetBool(std::string_view name) const { return _params.GetBool(name); }
  void SetTrigger(std::string_view name) { _params.SetTrigger(name); }
  void ResetTrigger(std::string_view name) { _params.ResetTrigger(name); }
  bool IsTriggerSet(std::string_view name) const { return _params.IsTriggerSet(name); }

  // The bone's transform, or none when the rig has no such bone.
  Transform* GetBoneTransform(HumanBone bone);
  // The same by bone name ("LeftHand"); none for names that are not humanoid bones.
  Transform* GetBoneTransform(std::string_view boneName);
  // Finds the bones again (after the model under this object changed) from their rest pose.
  void Rebind();

  // Advances the controller by `seconds` of game time (before `speed`) and poses the rig.
  void Evaluate(float seconds);

  AnimatorState state() const { return _state; }
  float secondsInState() const { return _stateTime; }
  bool IsInTransition() const { return _blending; }
  // Whether this frame leaves the bones alone (see AnimatorCullingMode).
  bool IsCulled() const;
  // The pose last written, as offsets from the rest pose.
  const HumanPose& pose() const { return _pose; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void EnsureBound();
  AnimatorInputs ReadInputs(float dt);
  void EnterState(AnimatorState next);

  AnimatorParameters _params;
  HumanRig _rig;
  AnimatorState _state = AnimatorState::Idle;
  float _stateTime = 0;
  float _airborneTime = 0;
  HumanPose _pose;      // last output
  HumanPose _fromPose;  // what the cross-fade starts from
  float _blendTime = 0;
  bool _blending = false;
  bool _evaluated = false;
  bool _posed = false;  // `_pose` is on the bones; until then a new state shows without a fade
  std::string _missingReported;
};

}  // namespace engine
