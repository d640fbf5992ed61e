/*
 * Averages the frame rate over a period, after which Evaluate may move the quality level one step
 * and starts a new average. It retires once the level is steady or keeps swinging.
 */
#include "core/managers/QualityManager.h"

#include "engine/platform/QualitySettings.h"
#include "engine/time/Time.h"

namespace core {

void QualityManager::UpdateCumulativeAverageFps(float newFps) {
  // Running mean without stored samples: an average of 60 over 2 frames and a new 30 give 60 -
  // 30/3 = 50.
  _currentAverageFps += (newFps - _currentAverageFps) / float(_framesCount + 1);
  ++_framesCount;
}

void QualityManager::Start() { StartRoutine(Adapt()); }

void QualityManager::Update() {
  // A frozen frame (time scale 0) has no rate; 1/0 would make the whole period's mean infinite.
  const float dt = engine::Time::deltaTime();
  if (dt > 0) UpdateCumulativeAverageFps(1.f / dt);
}

engine::Routine QualityManager::Adapt() {
  while (!_retired) {
    co_await engine::Seconds(SecondsToWaitBetweenCalculations);
    Evaluate();
  }
}

void QualityManager::Evaluate() {
  if (_retired) return;
  if (_currentAverageFps < LowerFpsThreshold) {
    engine::QualitySettings::DecreaseLevel();
    --_stability;
    if (!_lastMovementWasDown) ++_flickering;
    _lastMovementWasDown = true;
    // Reversals are tested only after a step down, so swinging ends on the lower level.
    if (_flickering >= 2) {
      Retire();
      return;
    }
  } else if (_currentAverageFps > UpperFpsThreshold) {
    engine::QualitySettings::IncreaseLevel();
    --_stability;
    if (_lastMovementWasDown) ++_flickering;
    _lastMovementWasDown = false;
  } else {
    ++_stability;
  }
  // Each level change takes one off the count, so it costs an extra steady period.
  if (_stability > IterationsWithoutChangesToStop) {
    Retire();
    return;
  }
  _framesCount = 0;
  _currentAverageFps = 0;
}

void QualityManager::Retire() {
  // The flag ends Adapt's loop and blocks further evaluation.
  _retired = true;
  Destroy(this);
}

}  // namespace core
