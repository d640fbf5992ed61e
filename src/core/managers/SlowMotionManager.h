#pragma once
#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace core {

// Owns the game's time scale: stops, slows or restores time at once or through a tween, keeping
// the physics step in proportion so physics runs at the same rate relative to game time.
class SlowMotionManager : public engine::Component, public IBaseManager {
 public:
  static constexpr float SLOW_MOTION_SCALE = 0.05f;
  static constexpr float TOLERANCE = 0.00001f;

  void Start() override;

  void EnableSlowMotion(float duration) { TweenTime(SLOW_MOTION_SCALE, duration); }
  void FullStop(float duration) { TweenTime(0.f, duration); }
  void DisableSlowMotion(float duration);
  // Takes the time scale to `timeScale`: at once when `tweenTime` is 0, else over `tweenTime`
  // real seconds.
  void TweenTime(float timeScale, float tweenTime);

  float DefaultTimeScale() const { return _defaultTimeScale; }
  float DefaultFixedDeltaTime() const { return _defaultFixedDeltaTime; }
  bool IsTweening() const { return _currentTween.IsActive(); }

 private:
  void RememberDefaults();
  void Apply(float timeScale);

  float _defaultFixedDeltaTime = 0.02f;
  float _defaultTimeScale = 1.f;
  bool _defaultsKnown = false;
  engine::Tween _currentTween;
  float _tweenTarget = 0.f;
};

}  // namespace core
