/*
 * Maps blend progress to the incoming view's weight through the curve its style selects.
 */
#include "engine/camera/CameraBlendDefinition.h"

#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

float CameraBlendDefinition::Weight(float progress) const {
  // Clamped because elapsed time can overshoot: 2.1 s of a 2 s blend counts as 1.
  const float t = math::Clamp01(progress);
  switch (style) {
    case CameraBlendStyle::Cut: return 1.f;
    case CameraBlendStyle::Linear: return t;
    case CameraBlendStyle::EaseIn: return EaseValue(Ease::InCubic, t);
    case CameraBlendStyle::EaseOut: return EaseValue(Ease::OutCubic, t);
    case CameraBlendStyle::EaseInOut: return EaseValue(Ease::InOutCubic, t);
  }
  return t;
}

}  // namespace engine
