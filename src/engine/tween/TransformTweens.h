#pragma once
#include "engine/math/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {
class Transform;
}

namespace engine::detail {

// Orientation of a transform, world or local. Fast mode slerps to the target orientation; the
// beyond-360 mode and relative rotations move the Euler angles through the whole difference.
class RotateTween final : public TweenCore {
 public:
  RotateTween(Transform* transform, bool local, const Vector3& endEuler, RotateMode mode);

 protected:
  bool Startup() override;
  void Apply(float eased, int rounds) override;

 private:
  Quaternion Read() const;
  void Write(const Quaternion& q);

  Transform* _transform;
  bool _local;
  Vector3 _end;
  RotateMode _mode;
  bool _eulerPath = false;
  Quaternion _startRotation{1, 0, 0, 0}, _endRotation{1, 0, 0, 0};
  Vector3 _startEuler{0}, _change{0};
};

enum class PunchKind { Position, Scale, Rotation };

// A decaying shake around the local position, scale or rotation found at start-up, ending exactly
// there. `vibrato` is swings per second; `elasticity` (0..1) is how far each swing goes back
// past the start, relative to the punch.
class PunchTween final : public TweenCore {
 public:
  PunchTween(Transform* transform, PunchKind kind, const Vector3& punch, int vibrato, float elasticity);

  // Offset from the start at progress `p` (0..1) over `swings` swings.
  static Vector3 Offset(const Vector3& punch, int swings, float elasticity, float p);

 protected:
  bool Startup() override;
  void Apply(float eased, int rounds) override;

 private:
  Transform* _transform;
  PunchKind _kind;
  Vector3 _punch;
  int _vibrato;
  float _elasticity;
  int _swings = 1;
  Vector3 _start{0};
  Quaternion _startRotation{1, 0, 0, 0};
};

// A straight move to the target with `jumps` parabolic hops of height `power` on top (along the
// up axis of the space it moves in).
class JumpTween final : public TweenCore {
 public:
  JumpTween(Transform* transform, bool local, const Vector3& end, float power, int jumps);

  // Height above the straight line at progress `p` (0..1).
  static float Arc(float power, int jumps, float p);

 protected:
  bool Startup() override;
  void Apply(float eased, int rounds) override;

 private:
  Transform* _transform;
  bool _local;
  Vector3 _end;
  float _power;
  int _jumps;
  Vector3 _start{0}, _final{0};
};

}  // namespace engine::detail
