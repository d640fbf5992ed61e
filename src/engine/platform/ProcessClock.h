#pragma once

namespace engine {

// How long the process has been running, for start-up figures ("first frame after 180 ms").
class ProcessClock {
 public:
  // Milliseconds since the operating system started this process (Linux: from /proc, to about
  // 10 ms); falls back to SinceLoad() where that is unknown.
  static double SinceStart();
  // Milliseconds since the engine library was loaded (static initialisation, before main).
  static double SinceLoad();
};

}  // namespace engine
