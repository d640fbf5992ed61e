#pragma once

namespace engine {

enum class CameraBlendStyle { Cut, Linear, EaseIn, EaseOut, EaseInOut };

// How the brain moves from one view to the next: a cut, or an eased glide over `time` seconds.
struct CameraBlendDefinition {
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float time = 2.f;

  bool IsCut() const { return style == CameraBlendStyle::Cut || time <= 0; }
  // Weight of the incoming view at `progress` (0..1 of the blend time).
  float Weight(float progress) const;
};

}  // namespace engine
