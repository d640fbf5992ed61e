#pragma once
#include "engine/math/Math.h"

namespace engine {

// Strength of a shake over its life: rises over AttackTime, holds for SustainTime, fades out
// over DecayTime, and is exactly 0 from then on. Seconds.
struct ImpulseEnvelope {
  float AttackTime = 0.05f;
  float SustainTime = 0.1f;
  float DecayTime = 0.5f;

  float Duration() const { return std::max(AttackTime, 0.f) + std::max(SustainTime, 0.f) + std::max(DecayTime, 0.f); }
  float Value(float t) const {
    const float attack = std::max(AttackTime, 0.f), sustain = std::max(SustainTime, 0.f);
    const float decay = std::max(DecayTime, 0.f);
    if (t < 0 || t >= attack + sustain + decay) return 0.f;
    if (t < attack) return Smooth(t / attack);
    if (t < attack + sustain) return 1.f;
    return 1.f - Smooth((t - attack - sustain) / decay);
  }

 private:
  static float Smooth(float x) {
    x = math::Clamp01(x);
    return x * x * (3.f - 2.f * x);
  }
};

}  // namespace engine
