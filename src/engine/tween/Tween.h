#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Object;
class Transform;
namespace detail {
class TweenCore;
}

// What Tweens::Kill and friends look tweens up by. An object is named by its Object part, so a
// component with several bases matches the target it set with SetTarget(this).
struct TweenTarget {
  const void* key = nullptr;
  TweenTarget(const Object* object) : key(object) {}
  TweenTarget(const Transform* transform) : key(transform) {}
  TweenTarget(const void* anyKey) : key(anyKey) {}
  TweenTarget(std::nullptr_t) {}
};

// Handle of one tween, made by the Tweens factories. Options chain on it right after creation
// (they take effect when the tween starts, after its delay). A handle stays safe to keep and to
// call after its tween ended or its world went away: it then reads as inactive and does nothing.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

  // ---- options
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // `loops` rounds in all (-1: forever).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // True: advances on real (unscaled) time, so slow motion and a stopped clock do not hold it.
  Tween& SetUpdate(bool realTime);
  // The end value is an offset from the value found at start.
  Tween& SetRelative(bool relative = true);
  Tween& SetId(std::string id);
  // The object Tweens::Kill(target) finds it by. An Object or Transform also guards the tween:
  // once it is destroyed the tween dies without further callbacks.
  Tween& SetTarget(const Object* target);
  Tween& SetTarget(const Transform* target);
  Tween& SetTarget(const void* key);
  Tween& SetTarget(std::nullptr_t);
  // Ties the tween's life to `owner` (killed silently when it is destroyed), without making it the target.
  Tween& SetLink(const Object* owner);
  // Jumps to the given end value now and runs back to the present value (value, move and scale tweens).
  Tween& From();
  Tween& Pause();
  Tween& Play();

  // ---- callbacks: start (after the delay), every update, every finished round, completion, kill
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  // ---- control
  // Stops the tween; with `complete` it first jumps to the end and fires its completion.
  void Kill(bool complete = false);
  // Jumps to the end (the end of the current round for endless loops), fires OnComplete once, kills.
  void Complete();

  // ---- queries
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds played after the delay, over all rounds or within the current one.
  float Elapsed(bool includeLoops = true) const;
  // One round, or all of them (infinity for endless loops).
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;
  const std::string& id() const;

  friend bool operator==(const Tween& a, const Tween& b) { return a._core == b._core; }

 private:
  std::shared_ptr<detail::TweenCore> _core;
};

}  // namespace engine
