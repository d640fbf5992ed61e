#pragma once
#include "engine/object/Component.h"

namespace core {

// Measures the mean frame rate over fixed periods of game time and steps the engine's graphics
// quality down when the game is too slow and up when there is headroom. It removes itself once
// the level has held for long enough, or when a step down follows a step up after an earlier
// reversal (the level would only oscillate).
class QualityManager : public engine::Component {
 public:
  float SecondsToWaitBetweenCalculations = 10;
  int IterationsWithoutChangesToStop = 6;
  float LowerFpsThreshold = 30;
  float UpperFpsThreshold = 55;

  // Folds one frame-rate sample into the present period's running mean.
  void UpdateCumulativeAverageFps(float newFps);
  // One period's verdict on the mean so far; starts the next period. Called by the routine.
  void Evaluate();

  int FramesCount() const { return _framesCount; }
  float CurrentAverageFps() const { return _currentAverageFps; }
  int Stability() const { return _stability; }
  bool LastMovementWasDown() const { return _lastMovementWasDown; }
  int Flickering() const { return _flickering; }

  void Start() override;
  void Update() override;

 private:
  engine::Routine Adapt();
  void Retire();

  int _framesCount = 0;
  float _currentAverageFps = 0;
  int _stability = 0;
  bool _lastMovementWasDown = false;
  int _flickering = 0;
  bool _retired = false;
};

}  // namespace core
