/*
 * Drives coroutines as tasks. Start runs a routine at once up to its first wait; the awaiter notes
 * in the current task what it waits for, and the update and end-of-frame passes resume tasks whose
 * wait is over. `root` is the outermost coroutine, `current` the nested one to resume next. Ended
 * tasks are only flagged, and Sweep destroys them once no routine or pass is active.
 */
#include "engine/time/RoutineScheduler.h"

#include <algorithm>

#include "engine/object/Component.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
thread_local RoutineTask* g_current = nullptr;
}

RoutineTask* RoutineScheduler::CurrentTask() { return g_current; }

// ---------------------------------------------------------------- coroutine plumbing

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  RoutineTask* task = p.task;
  // A nested routine ended normally: control passes straight to the routine awaiting it, within
  // the same Resume.
  if (p.continuation && task && !task->stopRequested) {
    task->current = p.continuation;
    return p.continuation;
  }
  // The outermost routine ended, or a stop was requested, in which case any awaiting parents are
  // not continued. The no-op handle returns control to Resume.
  if (task) task->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown exception");
  }
  // The exception does not reach an awaiting parent; this flag makes the final awaiter skip the
  // continuation, so the whole chain ends.
  if (task) task->stopRequested = true;
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
  auto& p = _handle.promise();
  p.continuation = parent;
  p.task = g_current;
  // From here on a resume of the task enters the nested routine, not its parent.
  if (g_current) g_current->current = _handle;
  return _handle;
}

void WaitAwaiterBase::Suspend(WaitKind kind, double value, std::function<bool()> pred) const {
  RoutineTask* task = g_current;
  if (!task) {
    Log::Error("A routine waited outside the routine scheduler");
    return;
  }
  const TimeState& t = World::Current()->time();
  task->wait = kind;
  task->waitFrame = t.frameCount;
  task->predicate = std::move(pred);
  // Seconds{2} begun at game time 5.5 wakes at 7.5; the kinds without a clock leave 0.
  task->wakeAt = kind == WaitKind::GameTime ? t.time + value : kind == WaitKind::RealTime ? t.unscaledTime + value : 0;
}

// ---------------------------------------------------------------- scheduler

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return 0;
  auto task = std::make_unique<RoutineTask>();
  task->id = ++_nextId;
  task->owner = owner;
  Routine::Handle h = routine.Release();
  h.promise().task = task.get();
  task->root = h;
  task->current = h;
  // The task lives on the heap, so this pointer holds even if the routine starts others and _tasks
  // reallocates.
  RoutineTask* raw = task.get();
  _tasks.push_back(std::move(task));
  Resume(*raw);
  // Read before Sweep, which destroys the task if it already ended in its first run.
  RoutineId id = raw->id;
  if (!g_current && !_resuming) Sweep();
  return id;
}

void RoutineScheduler::Resume(RoutineTask& task) {
  if (task.finished || task.stopRequested) return;
  // Saved and restored because a running routine may start another, which resumes inside this
  // call.
  RoutineTask* previous = g_current;
  g_current = &task;
  task.running = true;
  task.wait = WaitKind::None;
  task.predicate = nullptr;
  task.current.resume();
  task.running = false;
  g_current = previous;
  // A stop requested during the run takes effect here, when the coroutine is no longer executing.
  if (task.stopRequested) task.finished = true;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& t : _tasks)
    if (t->id == id) {
      // A coroutine may only be destroyed while suspended, so a running one is asked to stop and
      // runs on to its next suspension.
      if (t->running)
        t->stopRequested = true;
      else
        t->finished = true;
    }
  if (!g_current && !_resuming) Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
  bool any = false;
  for (auto& t : _tasks)
    if (t->owner == owner) {
      any = true;
      if (t->running)
        t->stopRequested = true;
      else
        t->finished = true;
    }
  if (any && !g_current && !_resuming) Sweep();
}

void RoutineScheduler::StopEverything() {
  for (auto& t : _tasks) t->finished = true;
  Sweep();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return std::any_of(_tasks.begin(), _tasks.end(),
                     [&](auto& t) { return t->id == id && !t->finished && !t->stopRequested; });
}

size_t RoutineScheduler::Count() const {
  return std::count_if(_tasks.begin(), _tasks.end(), [](auto& t) { return !t->finished && !t->stopRequested; });
}

void RoutineScheduler::ResumeUpdate(long frame, double gameTime, double realTime) {
  ++_resuming;
  // Tasks started during the pass are appended past `count`; Start has already run them. Sweep
  // does nothing while _resuming is set, so the indexes stay valid.
  const size_t count = _tasks.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineTask& t = *_tasks[i];
    // A wait begun in frame 10 is first looked at in frame 11, even if its time is already up.
    if (t.finished || t.stopRequested || t.running || frame <= t.waitFrame) continue;
    if (!t.owner) {
      t.finished = true;
      continue;
    }
    bool ready = false;
    switch (t.wait) {
      case WaitKind::NextFrame: ready = true; break;
      case WaitKind::GameTime: ready = gameTime >= t.wakeAt; break;
      case WaitKind::RealTime: ready = realTime >= t.wakeAt; break;
      case WaitKind::Until: ready = t.predicate && t.predicate(); break;
      // End-of-frame waits are left to the other pass.
      default: break;
    }
    if (ready) Resume(t);
  }
  --_resuming;
  Sweep();
}

void RoutineScheduler::ResumeEndOfFrame(long /*frame*/) {
  ++_resuming;
  // Routines that begin waiting during this pass belong to the next frame's pass.
  const size_t count = _tasks.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineTask& t = *_tasks[i];
    // There is no frame check here, so a wait begun in this frame's update ends in the same frame.
    if (t.finished || t.stopRequested || t.running || t.wait != WaitKind::EndOfFrame) continue;
    if (!t.owner) {
      t.finished = true;
      continue;
    }
    Resume(t);
  }
  --_resuming;
  Sweep();
}

void RoutineScheduler::Sweep() {
  if (g_current || _resuming) return;
  // Destroying a frame may run destructors that stop other routines: take them out first.
  std::vector<std::unique_ptr<RoutineTask>> dead;
  for (auto& t : _tasks)
    if (t->finished) dead.push_back(std::move(t));
  // Drops the null pointers left by the moves above.
  std::erase(_tasks, nullptr);
  for (auto& t : dead) Destroy(*t);
}

void RoutineScheduler::Destroy(RoutineTask& task) {
  // Nested routines are held in their parent's frame, so destroying the root destroys the chain.
  if (task.root) task.root.destroy();
  task.root = {};
}

}  // namespace engine
