#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace engine::ui {

class CanvasScaler;

// A screen-space overlay drawn over the world. A canvas with no canvas above it is a root: it
// covers the screen, in canvas units of screen pixels / scale factor (from a CanvasScaler on it,
// else `scaleFactor`). Roots draw in ascending sortingOrder (hierarchy order among equals); a
// canvas inside another draws with it unless overrideSorting gives it its own place in that order.
// Pointer events reach a canvas's graphics only through an enabled GraphicRaycaster on it.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;
  float scaleFactor = 1;

  bool isRootCanvas() const;
  // The root this canvas belongs to (itself for a root).
  Canvas* rootCanvas();
  // Canvas units to pixels on a screen of this size (the root's scaler decides).
  float ScaleFactorFor(Vector2 screen);
  // The same for a root whose scaler (none: scaleFactor) is already known.
  float ScaleFactorWith(const CanvasScaler* scaler, Vector2 screen) const;
  // Draws in its own place: a root, or a nested canvas with overrideSorting.
  bool drawsOnItsOwn() const { return overrideSorting || isRootCanvas(); }

  static const std::vector<Canvas*>& allEnabled();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
