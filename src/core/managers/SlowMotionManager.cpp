#include "core/managers/SlowMotionManager.h"

#include <cmath>

#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace core {

using engine::Time;

namespace {
bool Same(float a, float b) { return std::fabs(a - b) <= SlowMotionManager::TOLERANCE; }
}  // namespace

void SlowMotionManager::Start() { RememberDefaults(); }

void SlowMotionManager::RememberDefaults() {
  // Taken once: on the first frame, or at an earlier request so that a stop asked for before
  // then is not mistaken for the defaults.
  if (_defaultsKnown) return;
  _defaultsKnown = true;
  _defaultFixedDeltaTime = Time::fixedDeltaTime();
  _defaultTimeScale = Time::timeScale();
}

void SlowMotionManager::DisableSlowMotion(float duration) {
  RememberDefaults();
  TweenTime(_defaultTimeScale, duration);
}

void SlowMotionManager::Apply(float timeScale) {
  Time::SetTimeScale(timeScale);
  // In proportion to the clock found at start, so restoring that clock restores its step exactly
  // even when it did not run at 1.
  const float ratio = _defaultTimeScale > TOLERANCE ? timeScale / _defaultTimeScale : timeScale;
  Time::SetFixedDeltaTime(Same(timeScale, _defaultTimeScale) ? _defaultFixedDeltaTime : _defaultFixedDeltaTime * ratio);
}

void SlowMotionManager::TweenTime(float timeScale, float tweenTime) {
  RememberDefaults();
  // A tween still heading elsewhere would carry the clock away from what is asked for now, be it
  // the present value or one set at once, so every request ends it.
  const bool heading = _currentTween.IsActive() && !Same(_tweenTarget, timeScale);
  if (Same(Time::timeScale(), timeScale)) {
    if (heading) _currentTween.Kill();
    return;
  }
  _currentTween.Kill();
  if (Same(tweenTime, 0.f)) {
    Apply(timeScale);
    return;
  }
  _tweenTarget = timeScale;
  // Real time: a game-time tween of the clock slows down with it and never leaves a full stop.
  _currentTween = engine::Tweens::To([] { return Time::timeScale(); }, [this](float v) { Apply(v); }, timeScale,
                                     tweenTime)
                      .SetUpdate(true)
                      .SetTarget(this);
}

}  // namespace core
