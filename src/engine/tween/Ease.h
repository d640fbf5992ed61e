#pragma once

namespace engine {

// Easing curves: progress 0..1 in, eased progress out (0 at 0 and 1 at 1; Back and Elastic
// overshoot in between).
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// Eased progress for `t`; `t` is clamped to 0..1 and both ends are exact.
float EaseValue(Ease ease, float t);

}  // namespace engine
