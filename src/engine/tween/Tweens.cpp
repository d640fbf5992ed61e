/*
 * Builds tween cores, hands them to the current TweenManager, and runs bulk controls over the
 * tweens that manager holds. The factories all end in Launch: value tweens pass through
 * LaunchValue, which rejects empty functions, and transform tweens through OnTransform, which ties
 * the core to its transform first. The controls pair a predicate with an action for the manager's
 * ForEach. With no current manager, factories return an empty handle and controls answer 0 or
 * false, while the settings calls work without one.
 */
#include "engine/tween/Tweens.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSettings.h"
#include "engine/tween/ValueTween.h"

namespace engine {

using detail::TweenCore;
using detail::TweenSettings;

namespace {

// The last step of every factory. The core must be fully set up by now, because it is handed to
// the manager here and the caller has given up its own pointer.
Tween Launch(std::shared_ptr<TweenCore> core, float duration) {
  TweenManager* manager = TweenManager::Current();
  if (!manager) {
    TweenSettings::LogError("no running world, tween not created");
    return {};
  }
  if (duration < 0) TweenSettings::LogWarning("negative duration taken as 0");
  // Written as a positive test so that NaN also ends up as 0. A duration of -2 logs the warning
  // above and is stored as 0; 0 itself is stored without one.
  core->duration = duration > 0 ? duration : 0;
  // Passed without a move, since the handle returned below still needs the pointer.
  manager->Add(core);
  return Tween(std::move(core));
}

// Sets the target and the owner's lifetime before launching, because the core is moved away in the
// last line. The transform's address is the key that ByTarget later compares, so Kill, Pause and
// the like find these tweens without a SetTarget call.
Tween OnTransform(std::shared_ptr<TweenCore> core, Transform& t, float duration) {
  core->targetKey = &t;
  core->ownerGuard = t.gameObject()->GetLifetime();
  return Launch(std::move(core), duration);
}

// T is named by the caller, while G and S are deduced. The functions are tested before a core is
// built, so an empty one is reported here instead of throwing std::bad_function_call when the
// tween first calls it.
template <class T, class G, class S>
Tween LaunchValue(G&& getter, S&& setter, const T& end, float duration) {
  if (!getter || !setter) {
    TweenSettings::LogError("value tween without getter or setter, tween not created");
    return {};
  }
  return Launch(std::make_shared<detail::ValueTween<T>>(std::forward<G>(getter), std::forward<S>(setter), end),
                duration);
}

// The getter and setter here are lambdas written in this file, never empty, so this skips
// LaunchValue's test and goes straight to OnTransform.
template <class T, class G, class S>
Tween TransformValue(Transform& t, G getter, S setter, const T& end, float duration) {
  return OnTransform(std::make_shared<detail::ValueTween<T>>(std::move(getter), std::move(setter), end), t, duration);
}

// Common path of the controls that return a count: the manager applies `fn` to the cores `pred`
// accepts, and its result is passed on.
int Visit(const std::function<bool(TweenCore&)>& pred, const std::function<void(TweenCore&)>& fn) {
  TweenManager* manager = TweenManager::Current();
  return manager ? manager->ForEach(pred, fn) : 0;
}

// A null key matches nothing. Without that test, an empty target would match every core whose
// targetKey is null. The key is captured by value, so the predicate does not depend on the
// argument staying alive.
std::function<bool(TweenCore&)> ByTarget(TweenTarget target) {
  const void* key = target.key;
  return [key](TweenCore& c) { return key && c.targetKey == key; };
}

}  // namespace

void Tweens::Init(bool recycleAllByDefault, bool useSafeMode, TweenLogLevel logLevel) {
  TweenSettings& s = TweenSettings::Get();
  s.recycleAllByDefault = recycleAllByDefault;
  s.useSafeMode = useSafeMode;
  // Stored before the log call below, so that message is already subject to the new level.
  s.logLevel = logLevel;
  TweenSettings::LogVerbose("initialised");
}

void Tweens::SetDefaultEase(Ease ease) { TweenSettings::Get().defaultEase = ease; }
Ease Tweens::DefaultEase() { return TweenSettings::Get().defaultEase; }

// ---------------------------------------------------------------- values

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  // An empty setter has to be caught before the wrapping below: the lambda would make it look
  // valid and slip past LaunchValue's test. Passing an empty function on lets LaunchValue log the
  // error and return the empty handle.
  if (!setter) return LaunchValue<float>(getter, std::function<void(const float&)>(), end, duration);
  // Adapts a setter taking float by value to the const reference signature that ValueTween<float>
  // stores.
  std::function<void(const float&)> set = [s = std::move(setter)](const float& v) { s(v); };
  return LaunchValue<float>(std::move(getter), std::move(set), end, duration);
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter, const Vector2& end,
                 float duration) {
  return LaunchValue<Vector2>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& end,
                 float duration) {
  return LaunchValue<Vector3>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& end,
                 float duration) {
  return LaunchValue<Color>(std::move(getter), std::move(setter), end, duration);
}

// Forwards to the Vector3 overload of To. No target is set on the way, so the target controls
// cannot find this tween until the caller gives it one.
Tween Tweens::MoveWith(std::function<Vector3()> getPosition, std::function<void(const Vector3&)> setPosition,
                       const Vector3& end, float duration) {
  return To(std::move(getPosition), std::move(setPosition), end, duration);
}

// ---------------------------------------------------------------- transforms

Tween Tweens::Move(Transform& t, const Vector3& end, float duration) {
  // The lambdas hold a plain pointer and do not keep the transform alive; the lifetime taken in
  // OnTransform is what ties the tween to the owning object.
  Transform* p = &t;
  return TransformValue<Vector3>(
      t, [p] { return p->position(); }, [p](const Vector3& v) { p->SetPosition(v); }, end, duration);
}

Tween Tweens::LocalMove(Transform& t, const Vector3& end, float duration) {
  Transform* p = &t;
  return TransformValue<Vector3>(
      t, [p] { return p->localPosition(); }, [p](const Vector3& v) { p->SetLocalPosition(v); }, end, duration);
}

Tween Tweens::Scale(Transform& t, const Vector3& end, float duration) {
  Transform* p = &t;
  return TransformValue<Vector3>(
      t, [p] { return p->localScale(); }, [p](const Vector3& v) { p->SetLocalScale(v); }, end, duration);
}

// One number fills all three axes: 2 becomes (2, 2, 2).
Tween Tweens::Scale(Transform& t, float end, float duration) { return Scale(t, Vector3{end}, duration); }

// The `false` selects world rotation; LocalRotate passes `true` and is otherwise the same.
Tween Tweens::Rotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode) {
  return OnTransform(std::make_shared<detail::RotateTween>(&t, false, endEuler, mode), t, duration);
}

Tween Tweens::LocalRotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode) {
  return OnTransform(std::make_shared<detail::RotateTween>(&t, true, endEuler, mode), t, duration);
}

// Punches use their own core, which gets the transform itself instead of a getter and setter. The
// three variants differ only in the PunchKind they pass.
Tween Tweens::PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
  return OnTransform(std::make_shared<detail::PunchTween>(&t, detail::PunchKind::Position, punch, vibrato, elasticity),
                     t, duration);
}

Tween Tweens::PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
  return OnTransform(std::make_shared<detail::PunchTween>(&t, detail::PunchKind::Scale, punch, vibrato, elasticity), t,
                     duration);
}

Tween Tweens::PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
  return OnTransform(std::make_shared<detail::PunchTween>(&t, detail::PunchKind::Rotation, punch, vibrato, elasticity),
                     t, duration);
}

// As with Rotate, the flag is `false` for a world position and `true` in LocalJump.
Tween Tweens::Jump(Transform& t, const Vector3& end, float jumpPower, int jumps, float duration) {
  return OnTransform(std::make_shared<detail::JumpTween>(&t, false, end, jumpPower, jumps), t, duration);
}

Tween Tweens::LocalJump(Transform& t, const Vector3& end, float jumpPower, int jumps, float duration) {
  return OnTransform(std::make_shared<detail::JumpTween>(&t, true, end, jumpPower, jumps), t, duration);
}

// ---------------------------------------------------------------- controls

int Tweens::KillAll(bool complete) {
  return Visit([](TweenCore&) { return true; }, [complete](TweenCore& c) { c.Kill(complete); });
}

int Tweens::Kill(TweenTarget target, bool complete) {
  return Visit(ByTarget(target), [complete](TweenCore& c) { c.Kill(complete); });
}

int Tweens::KillById(std::string_view id, bool complete) {
  // Copied so that the predicate owns its text and does not rely on the storage behind the view.
  std::string key(id);
  return Visit([key](TweenCore& c) { return c.id == key; }, [complete](TweenCore& c) { c.Kill(complete); });
}

int Tweens::Complete(TweenTarget target) {
  return Visit(ByTarget(target), [](TweenCore& c) { c.Complete(); });
}

// The predicate looks at the target alone, so tweens that are already paused match as well. Play
// works the same way in reverse.
int Tweens::Pause(TweenTarget target) {
  return Visit(ByTarget(target), [](TweenCore& c) { c.paused = true; });
}

int Tweens::Play(TweenTarget target) {
  return Visit(ByTarget(target), [](TweenCore& c) { c.paused = false; });
}

// A paused tween still counts, because only the target is compared. The action just records that a
// match was seen and changes no tween.
bool Tweens::IsTweening(TweenTarget target) {
  TweenManager* manager = TweenManager::Current();
  if (!manager || !target.key) return false;
  bool found = false;
  manager->ForEach(ByTarget(target), [&](TweenCore&) { found = true; });
  return found;
}

int Tweens::ActiveCount() {
  TweenManager* manager = TweenManager::Current();
  return manager ? manager->ActiveCount() : 0;
}

int Tweens::PlayingCount() {
  TweenManager* manager = TweenManager::Current();
  return manager ? manager->PlayingCount() : 0;
}

}  // namespace engine
