#pragma once
#include <cstdint>
#include <vector>

#include "engine/camera/CameraState.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

// A view the camera brain can show. Without targets it is its own transform; with `Follow` it
// keeps `FollowOffset` (world axes) from the target, with `LookAt` it turns to face the target.
// Damping times are seconds to close 99 % of the gap, so they do not depend on the frame rate;
// 0 is rigid. The damped pose is written back to this object's transform.
class VirtualCamera : public Component {
 public:
  int Priority = 10;
  Ref<GameObject> Follow;
  Ref<GameObject> LookAt;
  Vector3 FollowOffset{0, 0, -10};
  Vector3 Damping{1, 1, 1};  // per world axis, seconds
  float LookAtDamping = 0;   // seconds
  float FieldOfView = 60;    // vertical, degrees

  // Enabled cameras in the order they were last enabled.
  static const std::vector<VirtualCamera*>& allEnabled();
  // Increases each time a camera is enabled; ties in priority go to the higher number.
  std::uint64_t ActivationOrder() const { return _activationOrder; }

  // Forgets the damping history: the next update jumps straight to the targets.
  void InvalidatePreviousState() { _previousStateValid = false; }
  // False before the first update, after InvalidatePreviousState, and after a frame in which
  // no brain updated this camera (a view coming back starts where it belongs, not where it was).
  bool PreviousStateIsValid() const;

  // Last computed view, shake from this object's ImpulseListener included.
  const CameraState& State() const { return _state; }
  // Called by the brain for its live camera and for a camera blending out.
  void UpdateCameraState(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector3 FollowPosition(const Vector3& current, bool damp, float dt) const;
  Quaternion LookRotation(const Vector3& eye, const Quaternion& current, bool damp, float dt) const;

  CameraState _state;
  bool _previousStateValid = false;
  long _lastUpdateFrame = -2;
  std::uint64_t _activationOrder = 0;
};

}  // namespace engine
