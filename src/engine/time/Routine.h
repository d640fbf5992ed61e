#pragma once
// Routines: C++20 coroutines that continue over several frames, started on a component and stopped
// with it. Inside a routine:
//   co_await NextFrame{};        resume in the next frame's update
//   co_await EndOfFrame{};       resume at the end of this frame (after drawing)
//   co_await Seconds{t};         resume after t seconds of game time
//   co_await RealSeconds{t};     resume after t seconds of real time
//   co_await Until{[]{...}};     resume in the first update in which the predicate holds
//   co_await OtherRoutine();     run a nested routine to its end
#include "engine/time/Coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutineTask;

enum class WaitKind { None, NextFrame, EndOfFrame, GameTime, RealTime, Until };

class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    RoutineTask* task = nullptr;

    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      _handle = std::exchange(o._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return bool(_handle); }
  Handle Release() { return std::exchange(_handle, {}); }

  // Awaiting a routine runs it as a nested step of the awaiting one.
  bool await_ready() const noexcept { return !_handle || _handle.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

struct WaitAwaiterBase {
  void Suspend(WaitKind kind, double value, std::function<bool()> pred = {}) const;
};

struct NextFrame : WaitAwaiterBase {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const { Suspend(WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};

struct EndOfFrame : WaitAwaiterBase {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const { Suspend(WaitKind::EndOfFrame, 0); }
  void await_resume() const noexcept {}
};

struct Seconds : WaitAwaiterBase {
  double seconds;
  explicit Seconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const { Suspend(WaitKind::GameTime, seconds); }
  void await_resume() const noexcept {}
};

struct RealSeconds : WaitAwaiterBase {
  double seconds;
  explicit RealSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const { Suspend(WaitKind::RealTime, seconds); }
  void await_resume() const noexcept {}
};

struct Until : WaitAwaiterBase {
  std::function<bool()> predicate;
  explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate(); }
  void await_suspend(std::coroutine_handle<>) const { Suspend(WaitKind::Until, 0, predicate); }
  void await_resume() const noexcept {}
};

// Identifies one started routine, for StopRoutine. Zero is "none".
using RoutineId = std::uint64_t;

}  // namespace engine
