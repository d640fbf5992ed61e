#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine::detail {

// The shared state of one tween: timing, options, callbacks. Handles and the per-world runner
// both hold it, so a handle kept after the tween ended reads as inactive instead of dangling.
// Subclasses capture their start values in Startup and write the animated value in Apply.
class TweenCore {
 public:
  TweenCore();
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // ---- options (read at start-up; most of them are ignored once the tween has started)
  float duration = 0;
  float delay = 0;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  Ease ease;
  bool realTime = false;
  bool relative = false;
  bool paused = false;
  std::string id;
  const void* targetKey = nullptr;
  // The animated object (set by the transform factories), the object named by SetTarget and an
  // extra object the tween lives no longer than. A dead one kills the tween without callbacks.
  std::shared_ptr<Lifetime> ownerGuard, targetGuard, linkGuard;

  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // ---- state
  bool IsKilled() const { return _killed; }
  bool IsStarted() const { return _started; }
  bool IsCompleted() const { return _completed; }
  double Elapsed() const { return _elapsed; }
  int CompletedLoops() const { return _completedLoops; }

  // One frame of this tween's clock.
  void Advance(double dt);
  void Complete();
  void Kill(bool complete);
  // Starts at the given value and runs towards the present one. False when the kind has no such form.
  bool From();
  // Lets go of the captured getters, setters and callbacks (the runner calls it outside callbacks).
  void Release();
  // Ends the tween without a callback and lets go of everything it holds: its runner is going
  // away, so nothing it captured may be touched again through a handle kept elsewhere.
  void Abandon();
  bool GuardsAlive() const;

 protected:
  // Captures the start values; false when the animated object is gone.
  virtual bool Startup() = 0;
  // Writes the value for eased progress `eased` within a round; `rounds` full changes come
  // before it (incremental loops).
  virtual void Apply(float eased, int rounds) = 0;
  virtual bool MakeFrom() { return false; }
  virtual void ReleaseTarget() {}

 private:
  bool StartNow();
  // Writes the value at raw progress `u` of round `loop`; false once the tween has died.
  bool ApplyAt(double u, int loop);
  bool Fire(const std::function<void()>& fn);
  void Finish(int lastLoop);
  void KillSilently();
  void KillNow();

  double _elapsed = 0;  // within the current round
  double _delayLeft = -1;
  int _completedLoops = 0;
  bool _started = false;
  bool _completed = false;
  bool _finishing = false;
  bool _killed = false;
};

}  // namespace engine::detail
