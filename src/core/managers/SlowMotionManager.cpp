#include "core/managers/SlowMotionManager.h"

#include <cmath>

#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace core {

using engine::Time;

void SlowMotionManager::Start() { RememberDefaults(); }

void SlowMotionManager::RememberDefaults() {
  // Taken once: from the first frame, or from an earlier call so that a stop requested before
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

void SlowMotionManager::Set(float timeScale) {
  Time::SetTimeScale(timeScale);
  Time::SetFixedDeltaTime(_defaultFixedDeltaTime * timeScale);
}

void SlowMotionManager::TweenTime(float timeScale, float tweenTime) {
  RememberDefaults();
  const bool tweenRunning = _currentTween.IsActive();
  if (std::fabs(Time::timeScale() - timeScale) <= TOLERANCE) {
    // Already there; a tween still heading elsewhere would undo that, so it stops here.
    if (tweenRunning && std::fabs(_tweenTarget - timeScale) > TOLERANCE) _currentTween.Kill();
    return;
  }
  // A new request replaces a running tween, also an immediate one: a stale tween would otherwise
  // carry time away from the value just set (a stop would not hold).
  if (tweenRunning) _currentTween.Kill();
  if (std::fabs(tweenTime) <= TOLERANCE) {
    Set(timeScale);
    return;
  }
  _tweenTarget = timeScale;
  // Real time: a game-time tween of the time scale would slow itself down and never leave 0.
  _currentTween = engine::Tweens::To([] { return Time::timeScale(); }, [this](float v) { Set(v); }, timeScale,
                                     tweenTime)
                      .SetUpdate(true)
                      .SetTarget(this);
}

}  // namespace core
