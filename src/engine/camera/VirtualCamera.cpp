/*
 * Computes a virtual camera's pose on each UpdateCameraState and keeps the list of enabled
 * cameras. Position comes first because the rotation is aimed from the new position; both are
 * written to the transform, which is also where the next damped step starts.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/ImpulseListener.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

std::vector<VirtualCamera*>& Enabled() {
  static std::vector<VirtualCamera*> cameras;
  return cameras;
}

std::uint64_t& ActivationCounter() {
  static std::uint64_t counter = 0;
  return counter;
}

// Share of the remaining gap closed in `dt`, leaving 1 % after `dampTime` seconds.
float DampFactor(float dampTime, float dt) {
  // Tested before dt, so a rigid setting still snaps when no time has passed, and the division
  // below never sees a zero dampTime.
  if (dampTime <= 0) return 1.f;
  if (dt <= 0) return 0.f;
  // With dampTime 1, a step of 0.5 s leaves 0.01^0.5 = 0.1 of the gap; two such steps leave 0.01,
  // the same as one step of 1 s.
  return 1.f - std::pow(0.01f, dt / dampTime);
}

}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::allEnabled() { return Enabled(); }

void VirtualCamera::OnEnable() {
  _activationOrder = ++ActivationCounter();
  Enabled().push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(Enabled(), this); }

bool VirtualCamera::PreviousStateIsValid() const {
  // A difference of 0 is a second update in the same frame and 1 the frame before; 2 or more means
  // a frame was skipped.
  return _previousStateValid && Time::frameCount() - _lastUpdateFrame <= 1;
}

void VirtualCamera::UpdateCameraState(float dt) {
  // Must be asked before _lastUpdateFrame is renewed below, or every update would look continuous.
  const bool damp = PreviousStateIsValid();
  Transform& t = transform();
  const Vector3 position = FollowPosition(t.position(), damp, dt);
  const Quaternion rotation = LookRotation(position, t.rotation(), damp, dt);
  t.SetPositionAndRotation(position, rotation);

  // Shake goes into _state after the transform is written, so the next damped step starts from the
  // unshaken pose.
  _state = CameraState{position, rotation, FieldOfView};
  if (auto* listener = GetComponent<ImpulseListener>(); listener && listener->isActiveAndEnabled())
    listener->Apply(_state);
  _previousStateValid = true;
  _lastUpdateFrame = Time::frameCount();
}

Vector3 VirtualCamera::FollowPosition(const Vector3& current, bool damp, float dt) const {
  const GameObject* target = Follow.Get();
  if (!target) return current;  // a lost target leaves the view where it was
  const Vector3 desired = target->transform().position() + FollowOffset;
  if (!damp) return desired;
  Vector3 out;
  for (int axis = 0; axis < 3; ++axis)
    out[axis] = current[axis] + (desired[axis] - current[axis]) * DampFactor(Damping[axis], dt);
  return out;
}

Quaternion VirtualCamera::LookRotation(const Vector3& eye, const Quaternion& current, bool damp, float dt) const {
  const GameObject* target = LookAt.Get();
  if (!target) return current;
  const Vector3 toTarget = target->transform().position() - eye;
  if (glm::length(toTarget) < 1e-4f) return current;  // standing on the target: no direction to face
  const Quaternion desired = math::LookRotation(toTarget, math::kUp);
  if (!damp) return desired;
  return glm::normalize(glm::slerp(current, desired, DampFactor(LookAtDamping, dt)));
}

}  // namespace engine
