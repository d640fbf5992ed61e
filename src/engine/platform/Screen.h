#pragma once
#include "engine/math/Rect.h"

namespace engine {

// Size of the drawable area in pixels. The window keeps it current; headless runs keep the
// portrait default so camera maths and screen-space layout still have a canvas.
class Screen {
 public:
  static constexpr int DEFAULT_WIDTH = 720;
  static constexpr int DEFAULT_HEIGHT = 1280;

  static int width();
  static int height();
  // Non-positive sizes (a minimised window) are ignored, so nothing divides by zero.
  static void SetSize(int width, int height);
  static float aspect() { return float(width()) / float(height()); }

  // The part of the screen clear of notches and rounded corners, in pixels from the bottom-left.
  // The whole screen until a device (or a test) sets one; a set area is kept inside the screen.
  static Rect safeArea();
  static void SetSafeArea(const Rect& area);
  static void ClearSafeArea();
};

}  // namespace engine
