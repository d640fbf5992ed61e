/*
 * Turns a screen size into a canvas scale, either fixed or from the screen's ratios to the
 * reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"

namespace engine::ui {

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  // The safe area belongs to the current screen; another size (an offscreen pass) has none.
  if (fitSafeArea && screen == Vector2{float(Screen::width()), float(Screen::height())}) {
    const Rect safe = Screen::safeArea();
    if (safe.width > 0 && safe.height > 0) screen = {safe.width, safe.height};
  }
  // Written as negations so NaN is caught too; the divisions and logarithms below need positive
  // sizes.
  if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(screen.x > 0) || !(screen.y > 0))
    return 1.f;
  const float byWidth = screen.x / referenceResolution.x, byHeight = screen.y / referenceResolution.y;
  if (screenMatchMode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
  if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(byWidth, byHeight);
  const float match = math::Clamp01(matchWidthOrHeight);
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  // At match 0.5, ratios 4 and 1 have logs 2 and 0, which blend to 1 and give a factor of 2.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine::ui
