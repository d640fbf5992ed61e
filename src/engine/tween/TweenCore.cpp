/*
 * Drives one tween from delay through start, rounds and completion to its kill. Advance spends the
 * frame's time, ApplyAt turns round progress into an eased value for the subclass, and Finish
 * closes the last round. User callbacks can kill the tween at any point, so helpers return false
 * once it is dead and callers must then stop. Killing only sets a flag here; Release drops the
 * closures later.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>

#include "engine/tween/TweenSettings.h"

namespace engine::detail {

TweenCore::TweenCore() : ease(TweenSettings::Get().defaultEase) {}

bool TweenCore::GuardsAlive() const {
  // An unset guard counts as alive.
  return (!ownerGuard || ownerGuard->alive) && (!targetGuard || targetGuard->alive) &&
         (!linkGuard || linkGuard->alive);
}

void TweenCore::Release() {
  onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
  ReleaseTarget();
}

void TweenCore::Abandon() {
  _killed = true;
  Release();
}

bool TweenCore::Fire(const std::function<void()>& fn) {
  if (fn) fn();
  return !_killed;
}

void TweenCore::KillSilently() {
  if (_killed) return;
  _killed = true;
  if (TweenSettings::Get().useSafeMode)
    TweenSettings::LogVerbose("target destroyed, tween killed");
  else
    TweenSettings::LogWarning("target destroyed while tweening, tween killed");
}

void TweenCore::KillNow() {
  if (_killed) return;
  // Set before onKill runs, so a Kill made from inside that callback returns at once.
  _killed = true;
  if (onKill) onKill();
}

bool TweenCore::StartNow() {
  if (_delayLeft < 0) _delayLeft = 0;
  // Set before Startup and onStart, so a Complete called from onStart does not start the tween
  // again.
  _started = true;
  if (!GuardsAlive() || !Startup()) {
    KillSilently();
    return false;
  }
  return Fire(onStart);
}

bool TweenCore::ApplyAt(double u, int loop) {
  if (_killed) return false;
  // Checked at each write, because a callback fired earlier in the same frame may have destroyed
  // the object.
  if (!GuardsAlive()) {
    KillSilently();
    return false;
  }
  // Yoyo rounds play the curve backwards in time.
  const bool backwards = loopType == LoopType::Yoyo && (loop & 1);
  // In Yoyo round 1, u = 0.25 is played as 0.75, so a two-round Yoyo ends at its start value.
  const float raw = float(backwards ? 1.0 - u : u);
  Apply(EaseValue(ease, raw), loopType == LoopType::Incremental ? loop : 0);
  return true;
}

void TweenCore::Finish(int lastLoop) {
  // Blocks a nested Complete from the callbacks below.
  _finishing = true;
  _elapsed = duration;
  if (!ApplyAt(1.0, lastLoop)) return;
  _completed = true;
  if (!Fire(onUpdate) || !Fire(onStepComplete) || !Fire(onComplete)) return;
  KillNow();
}

void TweenCore::Advance(double dt) {
  if (_killed || paused) return;
  if (!GuardsAlive()) {
    KillSilently();
    return;
  }
  if (!_started) {
    if (_delayLeft < 0) _delayLeft = delay;
    if (_delayLeft > 0) {
      _delayLeft -= dt;
      if (_delayLeft > 0) return;
      // With 0.010 left and a frame of 0.016, the tween starts with 0.006 already played.
      dt = -_delayLeft;  // what is left of this frame after the delay ran out
      _delayLeft = 0;
    }
    if (!StartNow()) return;
  }
  // Also keeps the loop below from running forever and the progress from dividing by zero.
  if (duration <= 0) {
    // Nothing to animate over: a finite tween ends at once, an endless one does one round per frame.
    if (loops >= 0) {
      _completedLoops = loops > 0 ? loops : 1;
      Finish(_completedLoops - 1);
    } else {
      if (!ApplyAt(1.0, _completedLoops)) return;
      ++_completedLoops;
      Fire(onStepComplete);
    }
    return;
  }
  _elapsed += dt;
  // A long frame may close several rounds: at duration 1, an elapsed 2.2 closes two and leaves
  // 0.2. Each closed round writes its end value before its callback.
  while (_elapsed >= duration) {
    ++_completedLoops;
    if (loops >= 0 && _completedLoops >= loops) {
      Finish(_completedLoops - 1);
      return;
    }
    _elapsed -= duration;
    if (!ApplyAt(1.0, _completedLoops - 1) || !Fire(onStepComplete)) return;
  }
  if (!ApplyAt(_elapsed / duration, _completedLoops)) return;
  Fire(onUpdate);
}

void TweenCore::Complete() {
  if (_killed || _finishing) return;
  if (!_started && !StartNow()) return;
  // An endless tween completes the round it is in.
  const int last = loops >= 0 ? (loops > 0 ? loops : 1) - 1 : _completedLoops;
  // Skipped rounds count as completed, but onStepComplete fires just once, in Finish.
  _completedLoops = last + 1;
  Finish(last);
}

void TweenCore::Kill(bool complete) {
  if (_killed) return;
  if (complete && !_finishing) {
    Complete();
    if (_killed) return;
  }
  // Reached when a callback of the finishing tween kills it: the kill still counts once.
  KillNow();
}

bool TweenCore::From() {
  if (_started) {
    TweenSettings::LogWarning("From() after the tween started is ignored");
    return false;
  }
  // MakeFrom may touch the animated object, so it must still be alive.
  if (!GuardsAlive()) return false;
  if (!MakeFrom()) {
    TweenSettings::LogWarning("this kind of tween has no From() form");
    return false;
  }
  return true;
}

}  // namespace engine::detail
