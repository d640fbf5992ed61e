/*
 * Poses a bone rig from a set of named parameters. Each update reads them into inputs, chooses the
 * next state, samples that state's clip and applies the result to the rig. A state change fades
 * from the last applied pose, which counts as usable only while _posed is true.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/ProceduralClips.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace engine {

Animator::Animator() {
  using Type = AnimatorParameters::Type;
  _params.Declare(IS_JUMPING, Type::Trigger);
  _params.Declare(IS_WALKING, Type::Bool, false);
  // Grounded until told otherwise, so a model standing in a menu idles instead of falling.
  _params.Declare(IS_GROUNDED, Type::Bool, true);
  _params.Declare(IS_DANCING, Type::Bool, false);
  _params.Declare(IS_CLIMBING, Type::Bool, false);
}

void Animator::Awake() { EnsureBound(); }

void Animator::Update() { Evaluate(Time::deltaTime()); }

void Animator::EnsureBound() {
  if (!_rig.IsBound()) Rebind();
}

void Animator::Rebind() {
  _params.SetOwnerName(name());
  const std::string missing = _rig.Bind(transform());
  // Warns again only when the list of missing bones changes, so repeated binding of an incomplete
  // rig does not flood the log.
  if (!missing.empty() && missing != _missingReported)
    Log::Warning("Animator: \"" + name() + "\" has no bones " + missing);
  _missingReported = missing;
}

Transform* Animator::GetBoneTransform(HumanBone bone) {
  EnsureBound();
  return _rig.Bone(bone);
}

Transform* Animator::GetBoneTransform(std::string_view boneName) {
  const auto bone = BoneFromName(boneName);
  return bone ? GetBoneTransform(*bone) : nullptr;
}

AnimatorInputs Animator::ReadInputs(float dt) {
  AnimatorInputs in;
  in.jumpTriggered = _params.IsTriggerSet(IS_JUMPING);
  in.walking = _params.GetBool(IS_WALKING);
  in.grounded = _params.GetBool(IS_GROUNDED);
  in.dancing = _params.GetBool(IS_DANCING);
  in.climbing = _params.GetBool(IS_CLIMBING);
  // Adds up scaled time off the ground; one grounded evaluation resets it to 0.
  _airborneTime = in.grounded ? 0 : _airborneTime + dt;
  in.airborneSeconds = _airborneTime;
  return in;
}

void Animator::EnterState(AnimatorState next) {
  _state = next;
  _stateTime = 0;
  // Before the first pose, or after culling, there is nothing on screen to fade from.
  if (!_posed) return;
  // Fade from what is on screen now, so a change in the middle of a fade does not jump either.
  _fromPose = _pose;
  _blendTime = 0;
  _blending = BlendTime > 0;
}

bool Animator::IsCulled() const {
  const World* world = World::Current();
  return cullingMode == AnimatorCullingMode::CullUpdateTransforms && world && !world->IsDrawEnabled();
}

void Animator::Evaluate(float seconds) {
  EnsureBound();
  // A negative speed counts as 0, which holds the state and fade clocks still.
  const float dt = seconds * std::max(0.f, speed);
  const AnimatorInputs in = ReadInputs(dt);
  const AnimatorState next = NextState(in, _state, _stateTime);
  // The trigger is consumed only when Jump is the chosen state; otherwise the request stays set
  // for a later evaluation. Consuming it while already in Jump enters the state again and restarts
  // its clock.
  const bool jumped = next == AnimatorState::Jump && _params.ConsumeTrigger(IS_JUMPING);
  if (next != _state || jumped || !_evaluated) EnterState(next);
  _evaluated = true;

  _stateTime += dt;
  // The state and its clock have already advanced, so a rig shown again continues at the current
  // point of its clip.
  if (IsCulled()) {
    _blending = false;
    _posed = false;  // shown again, the rig takes its state's pose without a fade
    return;
  }
  const HumanPose live = EvaluateClip(_state, _stateTime);
  if (_blending) {
    _blendTime += dt;
    // BlendTime is public and may be set to 0 during a fade; the fade then ends at once instead of
    // dividing by zero.
    const float t = BlendTime > 0 ? math::Clamp01(_blendTime / BlendTime) : 1.f;
    // Smoothstep weight, which eases in and out: 0.0375 s into a 0.15 s fade, t is 0.25 and the
    // weight 0.156.
    _pose = HumanPose::Blend(_fromPose, live, t * t * (3 - 2 * t));
    _blending = t < 1;
  } else {
    _pose = live;
  }
  _posed = true;
  _rig.Apply(_pose);
}

}  // namespace engine
