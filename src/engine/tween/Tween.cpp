/*
 * Implements the handle as a thin layer over a shared TweenCore, which holds the options and does
 * the timing. Each call tolerates an empty handle, and the option and callback setters return the
 * handle itself so that they chain. Options that are consumed at start-up are refused once the
 * tween has started, and callbacks are refused once it is killed.
 */
#include "engine/tween/Tween.h"

#include <limits>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenCore.h"

namespace engine {

namespace {
// id() returns a reference, so an empty handle needs a string that outlives the call.
const std::string kNoId;
}

Tween& Tween::SetEase(Ease ease) {
  if (_core) _core->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Set this before the first Advance, which copies the delay into its countdown. Negative values
  // become 0.
  if (_core && !_core->IsStarted()) _core->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (_core) {
    // Any negative count means endless and is stored as -1; 0 is raised to one round.
    _core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    _core->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
  if (_core) _core->realTime = realTime;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (_core && !_core->IsStarted()) _core->relative = relative;
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (_core) _core->id = std::move(id);
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  if (_core) {
    _core->targetKey = target;
    // The key serves lookup only; the shared Lifetime is what lets the core notice that the object
    // died. A new target replaces the former guard too.
    _core->targetGuard = target ? target->GetLifetime() : nullptr;
  }
  return *this;
}

Tween& Tween::SetTarget(const Transform* target) {
  if (_core) {
    _core->targetKey = target;
    // The key stays the Transform's address, while the lifetime comes from its game object.
    _core->targetGuard = target ? target->gameObject()->GetLifetime() : nullptr;
  }
  return *this;
}

Tween& Tween::SetTarget(const void* key) {
  if (_core) {
    _core->targetKey = key;
    // A bare address has no lifetime to watch, so a guard left by an earlier target is dropped.
    _core->targetGuard = nullptr;
  }
  return *this;
}

// The cast picks the untyped overload; a plain nullptr would select this function again.
Tween& Tween::SetTarget(std::nullptr_t) { return SetTarget(static_cast<const void*>(nullptr)); }

Tween& Tween::SetLink(const Object* owner) {
  if (_core) _core->linkGuard = owner ? owner->GetLifetime() : nullptr;
  return *this;
}

Tween& Tween::From() {
  if (_core && !_core->IsKilled()) _core->From();
  return *this;
}

Tween& Tween::Pause() {
  if (_core) _core->paused = true;
  return *this;
}

Tween& Tween::Play() {
  if (_core) _core->paused = false;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  // The runner releases a killed tween's callbacks once, so a closure stored afterwards would stay
  // until the last handle let go of the core.
  if (_core && !_core->IsKilled()) _core->onStart = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (_core && !_core->IsKilled()) _core->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (_core && !_core->IsKilled()) _core->onStepComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (_core && !_core->IsKilled()) _core->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
  if (_core && !_core->IsKilled()) _core->onKill = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (_core) _core->Kill(complete);
}

void Tween::Complete() {
  if (_core) _core->Complete();
}

bool Tween::IsActive() const { return _core && !_core->IsKilled(); }

// A tween still waiting out its delay counts as playing.
bool Tween::IsPlaying() const { return IsActive() && !_core->paused; }

bool Tween::IsComplete() const { return _core && _core->IsCompleted(); }

float Tween::Elapsed(bool includeLoops) const {
  if (!_core) return 0;
  double e = _core->Elapsed();
  if (includeLoops && !_core->IsCompleted()) e += double(_core->CompletedLoops()) * _core->duration;
  // On completion the core's elapsed time is a full round that CompletedLoops already includes.
  // Three rounds of 1.5 seconds must read 4.5, where the sum above would give 6.
  if (includeLoops && _core->IsCompleted()) e = double(_core->CompletedLoops()) * _core->duration;
  return float(e);
}

float Tween::Duration(bool includeLoops) const {
  if (!_core) return 0;
  if (!includeLoops) return _core->duration;
  if (_core->loops < 0) return std::numeric_limits<float>::infinity();
  return _core->duration * float(_core->loops);
}

int Tween::CompletedLoops() const { return _core ? _core->CompletedLoops() : 0; }

const std::string& Tween::id() const { return _core ? _core->id : kNoId; }

}  // namespace engine
