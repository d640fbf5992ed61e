/*
 * Animates a Transform by rotation, punch or jump on top of the timing in TweenCore. Startup
 * captures the start pose once, and Apply then computes each pose from that capture rather than
 * from the previous frame, so errors do not build up. The Transform pointer is used unchecked:
 * TweenCore tests its lifetime guards before it calls Startup or Apply. None of these tweens
 * overrides MakeFrom, so From() is refused for them.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"

namespace engine::detail {

namespace {
// Angles read back from a rotation land in [0, 360), and an axis at rest can come back as 359.999
// instead of 0. Turning "the whole difference" from there would add a full turn nobody asked for.
Vector3 FoldFullTurns(Vector3 euler) {
  // Only angles within a thousandth of a degree of 360 are folded: 359.9995 becomes about -0.0005,
  // while 359.5 stays.
  for (int i = 0; i < 3; ++i)
    if (euler[i] > 360.f - 1e-3f) euler[i] -= 360.f;
  return euler;
}
}  // namespace

// ---------------------------------------------------------------- rotate

RotateTween::RotateTween(Transform* transform, bool local, const Vector3& endEuler, RotateMode mode)
    : _transform(transform), _local(local), _end(endEuler), _mode(mode) {}

Quaternion RotateTween::Read() const { return _local ? _transform->localRotation() : _transform->rotation(); }

void RotateTween::Write(const Quaternion& q) {
  if (_local)
    _transform->SetLocalRotation(q);
  else
    _transform->SetRotation(q);
}

bool RotateTween::Startup() {
  _startRotation = Read();
  // A relative turn needs Euler angles even in Fast mode, since a target quaternion cannot tell
  // 360 degrees from none.
  _eulerPath = relative || _mode == RotateMode::FastBeyond360;
  if (_eulerPath) {
    _startEuler = FoldFullTurns(math::ToEuler(_startRotation));
    // From 0 to an end of 720 the change is 720, so half progress writes 360; a relative tween
    // takes _end itself as the change.
    _change = relative ? _end : _end - _startEuler;
  } else {
    _endRotation = math::Euler(_end);
  }
  return true;
}

void RotateTween::Apply(float eased, int rounds) {
  const float k = float(rounds) + eased;
  if (_eulerPath) {
    Write(math::Euler(_startEuler + _change * k));
  } else if (rounds == 0 && eased == 1.f) {
    // Writes the stored target itself, so the last pose carries no slerp rounding.
    Write(_endRotation);
  } else {
    // Incremental rounds run on along the same great circle.
    Write(glm::slerp(_startRotation, _endRotation, k));
  }
}

// ---------------------------------------------------------------- punch

PunchTween::PunchTween(Transform* transform, PunchKind kind, const Vector3& punch, int vibrato, float elasticity)
    : _transform(transform),
      _kind(kind),
      _punch(punch),
      _vibrato(vibrato),
      _elasticity(math::Clamp01(elasticity)) {}

Vector3 PunchTween::Offset(const Vector3& punch, int swings, float elasticity, float p) {
  // The negated test also catches NaN. Easings that overshoot 0..1 give no offset out there.
  if (!(p > 0.f) || p >= 1.f) return Vector3{0};
  // Swing i goes out and back along half a sine; odd swings go the other way, scaled by the
  // elasticity; the amplitude falls linearly to nothing at the end.
  const float u = p * float(swings);
  // The cap keeps the index on the last swing if rounding lifts u to `swings`. With 10 swings, p =
  // 0.25 gives u = 2.5, swing 2, f = 0.5 and amplitude 0.8, so the offset is 0.8 of the punch.
  const int i = std::min(int(u), swings - 1);
  const float f = u - float(i);
  const float amplitude = 1.f - float(i) / float(swings);
  const float side = (i & 1) ? -elasticity : 1.f;
  return punch * (amplitude * side * std::sin(math::PI * f));
}

bool PunchTween::Startup() {
  // Vibrato 10 over 0.25 seconds gives 2.5, rounded to 3 swings. The minimum of 1 keeps Offset
  // from dividing by zero.
  _swings = std::max(1, int(std::lround(double(_vibrato) * double(duration))));
  switch (_kind) {
    case PunchKind::Position: _start = _transform->localPosition(); break;
    case PunchKind::Scale: _start = _transform->localScale(); break;
    case PunchKind::Rotation: _startRotation = _transform->localRotation(); break;
  }
  return true;
}

void PunchTween::Apply(float eased, int /*rounds*/) {
  const Vector3 off = Offset(_punch, _swings, _elasticity, eased);
  switch (_kind) {
    case PunchKind::Position: _transform->SetLocalPosition(_start + off); break;
    case PunchKind::Scale: _transform->SetLocalScale(_start + off); break;
    // Multiplying on the right turns the offset about the axes of the start rotation.
    case PunchKind::Rotation: _transform->SetLocalRotation(_startRotation * math::Euler(off)); break;
  }
}

// ---------------------------------------------------------------- jump

JumpTween::JumpTween(Transform* transform, bool local, const Vector3& end, float power, int jumps)
    : _transform(transform), _local(local), _end(end), _power(power), _jumps(std::max(1, jumps)) {}

float JumpTween::Arc(float power, int jumps, float p) {
  p = math::Clamp01(p);
  jumps = std::max(1, jumps);
  const float u = p * float(jumps);
  const int i = std::min(int(u), jumps - 1);
  const float f = u - float(i);
  // The parabola is 0 at both ends of a hop and peaks at `power` when f = 0.5. With 2 jumps, p =
  // 0.25 is the top of the first hop.
  return power * 4.f * f * (1.f - f);
}

bool JumpTween::Startup() {
  _start = _local ? _transform->localPosition() : _transform->position();
  _final = relative ? _start + _end : _end;
  return true;
}

void JumpTween::Apply(float eased, int rounds) {
  Vector3 p;
  // Lands exactly on _final, which start plus difference could miss by rounding.
  if (rounds == 0 && eased == 1.f) {
    p = _final;
  } else {
    p = _start + (_final - _start) * (float(rounds) + eased);
    p.y += Arc(_power, _jumps, eased);
  }
  if (_local)
    _transform->SetLocalPosition(p);
  else
    _transform->SetPosition(p);
}

}  // namespace engine::detail
