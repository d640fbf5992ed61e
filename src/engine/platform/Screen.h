#pragma once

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
};

}  // namespace engine
