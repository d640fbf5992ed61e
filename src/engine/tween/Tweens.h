#pragma once
#include <functional>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Transform;

// The tweening library: factories for every kind of tween and the library-wide controls. Tweens
// run in the current world's Update phase, after components' Update, routines and delayed calls.
// Every tween starts with the default ease (OutQuad), no delay, one round, game time.
class Tweens {
 public:
  // Library settings, once at boot. Tweens are never recycled here (a kept handle can never
  // come to name another tween), so `recycleAllByDefault` is accepted for the boot call only.
  // A destroyed target never crashes either way; safe mode only keeps that event out of the
  // warnings.
  static void Init(bool recycleAllByDefault, bool useSafeMode, TweenLogLevel logLevel);
  static void SetDefaultEase(Ease ease);
  static Ease DefaultEase();

  // ---- values through a getter and a setter. A setter that writes into an object needs that
  // object as target (SetTarget) or link (SetLink), so the tween dies with it.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  static Tween To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter, const Vector2& end,
                  float duration);
  static Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& end,
                  float duration);
  static Tween To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& end,
                  float duration);
  // A position moved through a custom setter (a rigid body's kinematic move, for one); give it
  // the body as target so it dies with it.
  static Tween MoveWith(std::function<Vector3()> getPosition, std::function<void(const Vector3&)> setPosition,
                        const Vector3& end, float duration);

  // ---- transforms (the transform is the target; the tween dies with its object)
  static Tween Move(Transform& t, const Vector3& end, float duration);
  static Tween LocalMove(Transform& t, const Vector3& end, float duration);
  static Tween Rotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
  static Tween Scale(Transform& t, const Vector3& end, float duration);
  static Tween Scale(Transform& t, float end, float duration);
  // Shakes around the local value and returns to it. `vibrato`: swings per second;
  // `elasticity` 0..1: how far each swing goes back past the start.
  static Tween PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                             float elasticity = 1.f);
  static Tween PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.f);
  // `punch` in Euler degrees.
  static Tween PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                             float elasticity = 1.f);
  // Moves to `end` with `jumps` hops of `jumpPower` above the straight line.
  static Tween Jump(Transform& t, const Vector3& end, float jumpPower, int jumps, float duration);
  static Tween LocalJump(Transform& t, const Vector3& end, float jumpPower, int jumps, float duration);

  // ---- controls over the current world's tweens; each answers how many tweens it touched
  static int KillAll(bool complete = false);
  static int Kill(TweenTarget target, bool complete = false);
  static int KillById(std::string_view id, bool complete = false);
  static int Complete(TweenTarget target);
  static int Pause(TweenTarget target);
  static int Play(TweenTarget target);
  static bool IsTweening(TweenTarget target);
  static int ActiveCount();
  static int PlayingCount();
};

}  // namespace engine
