#pragma once

#include "engine/time/Time.h"

// The game is ticked in whole frames of this length, however often the screen is drawn: a live
// match then runs through the very frames its replay will, and after a stall every caught-up
// frame still runs its own update, so nobody is steered blind through many physics steps.
constexpr float FRAME_SECONDS = 1.f / 60.f;
// After a stall the game catches up at most this many frames (the longest step the world takes
// in one frame), and drops the rest of the gap.
constexpr int MAX_CATCH_UP_FRAMES = int(engine::Time::kMaximumDeltaTime / FRAME_SECONDS + 0.5f);

// Whole frames due from the real time that has passed.
class FrameSteps {
 public:
  int Due(double realSeconds) {
    _owed += realSeconds;
    const int due = int(_owed / FRAME_SECONDS);
    _owed -= due * double(FRAME_SECONDS);
    if (due <= MAX_CATCH_UP_FRAMES) return due;
    _owed = 0;
    return MAX_CATCH_UP_FRAMES;
  }

 private:
  double _owed = 0;
};
