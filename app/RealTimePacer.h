#pragma once
#include <chrono>
#include <thread>

// Holds a simulated frame loop to the wall clock, for runs that someone (or a recording audio
// driver) listens to. Frames are scheduled from the start, so one late frame does not push every
// later one back. Off, it never waits.
class RealTimePacer {
 public:
  RealTimePacer(bool enabled, double frameSeconds) : _enabled(enabled), _frame(frameSeconds) {}

  // Waits until frame `index` (counted from 0) is due.
  void WaitForFrame(long index) {
    if (!_enabled) return;
    const std::chrono::duration<double> offset(_frame * double(index));
    std::this_thread::sleep_until(_start + std::chrono::duration_cast<Clock::duration>(offset));
  }

 private:
  using Clock = std::chrono::steady_clock;
  bool _enabled;
  double _frame;
  Clock::time_point _start = Clock::now();
};
