#pragma once
#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace engine::ui {

// Scale factor of a root canvas. ScaleWithScreenSize lays the UI out for `referenceResolution`
// and scales it to the screen: by the width ratio (match 0), the height ratio (match 1), or in
// between, blended on a logarithmic scale so that halving one side and doubling the other at
// match 0.5 keeps the factor at 1. ConstantPixelSize uses `scaleFactor` whatever the screen.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;
  // Screen-size modes measure the screen's safe area instead of the whole screen, so a layout
  // kept inside the safe area (notches, rounded corners) still gets its whole reference size.
  bool fitSafeArea = false;

  float ScaleFactorFor(Vector2 screen) const;
};

}  // namespace engine::ui
