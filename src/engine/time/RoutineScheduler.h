#pragma once
#include "engine/time/Coroutine.h"
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

namespace engine {

class Component;

// One started routine: its outermost frame, the innermost frame now running, and what it waits for.
class RoutineTask {
 public:
  RoutineId id = 0;
  Ref<Component> owner;
  std::coroutine_handle<> root;
  std::coroutine_handle<> current;
  WaitKind wait = WaitKind::None;
  double wakeAt = 0;
  long waitFrame = 0;  // frame in which the wait began; a frame wait needs a later frame
  std::function<bool()> predicate;
  bool finished = false;
  bool stopRequested = false;
  bool running = false;
};

// Owns every running routine and resumes them at their moments of the frame.
class RoutineScheduler {
 public:
  ~RoutineScheduler();
  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  void StopEverything();
  bool IsRunning(RoutineId id) const;
  size_t Count() const;

  // Update phase: next-frame, game-time, real-time and until waits.
  void ResumeUpdate(long frame, double gameTime, double realTime);
  // End of frame: end-of-frame waits.
  void ResumeEndOfFrame(long frame);

  static RoutineTask* CurrentTask();

 private:
  void Resume(RoutineTask& task);
  void Destroy(RoutineTask& task);
  void Sweep();

  std::vector<std::unique_ptr<RoutineTask>> _tasks;
  RoutineId _nextId = 0;
  int _resuming = 0;
};

}  // namespace engine
