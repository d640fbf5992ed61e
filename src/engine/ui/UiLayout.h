#pragma once
#include <glm/mat3x3.hpp>

#include "engine/math/Math.h"
#include "engine/math/Rect.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class LayoutGroup;
class RectTransform;

// The rectangle children lay out in: the parent's own space and where it lands on the screen.
struct LayoutSpace {
  glm::mat3 toScreen{1.f};
  Rect rect;
  float scale = 1;
};

// Rect-transform layout, shared by the UI pass (top-down over whole canvases) and by
// RectTransform::ForceUpdate (one object and its ancestors).
class UiLayout {
 public:
  // The space a root canvas gives its children on a screen of `screen` pixels.
  static LayoutSpace CanvasSpace(Canvas& root, Vector2 screen);
  // The same with the root's scale factor and RectTransform (may be none) already found.
  static LayoutSpace CanvasSpace(RectTransform* rt, float scale, Vector2 screen);
  // Lays `go` out in its parent's space (a layout group on it then places its children) and
  // returns the space its children lay out in. Objects without a RectTransform pass the parent's
  // space on.
  static LayoutSpace Layout(GameObject& go, const LayoutSpace& parent);
  // The same with the object's components already found (`group` none or disabled: no group).
  static LayoutSpace Layout(RectTransform* rt, LayoutGroup* group, const LayoutSpace& parent);
  // Lays out `go` and its ancestors up to their root canvas, on the current screen.
  static void LayoutNow(GameObject& go);
  // The screen-pixel box around `rect` (in its own space) once `toScreen` maps it there.
  static Rect ScreenBounds(const Rect& rect, const glm::mat3& toScreen);
};

}  // namespace engine::ui
