#pragma once

namespace engine {

// How a looping tween starts its next round: from the start again, backwards, or from where the
// last round ended (each round adds the whole change once more).
enum class LoopType { Restart, Yoyo, Incremental };

// Fast turns the shortest way to the target orientation (never more than 180 degrees);
// FastBeyond360 travels the full difference of the Euler angles, so 0 -> 720 spins twice.
// A relative rotation always travels its full amount, whatever the mode.
enum class RotateMode { Fast, FastBeyond360 };

// Which of the library's own diagnostics reach the log.
enum class TweenLogLevel { Verbose, Default, ErrorsOnly };

}  // namespace engine
