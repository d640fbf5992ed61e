#pragma once

namespace engine {

// Game time (scaled by timeScale), real time and the fixed physics step of the running world.
class Time {
 public:
  static float deltaTime();          // game seconds of this frame (fixed step inside FixedUpdate)
  static float unscaledDeltaTime();  // real seconds of this frame
  // deltaTime averaged over the last frames, so one slow frame does not jolt what is paced by it.
  static float smoothDeltaTime();
  static double time();              // game seconds since start
  static double unscaledTime();      // real seconds since start
  static double fixedTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float timeScale();
  static void SetTimeScale(float scale);
  static long frameCount();
  static bool inFixedTimeStep();
  // Longest game step one frame may take, against spikes after stalls.
  static constexpr float kMaximumDeltaTime = 1.f / 3.f;
};

// Application-wide settings and services of the running world.
class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static void Quit();
  static bool IsQuitRequested();
};

}  // namespace engine
