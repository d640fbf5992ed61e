#pragma once
#include <glm/mat3x3.hpp>

#include "engine/math/Math.h"
#include "engine/math/Rect.h"
#include "engine/object/Component.h"

namespace engine::ui {

// Where a UI object sits inside its parent's rectangle. The anchors are fractions of the parent
// rectangle (0..1, from its bottom-left); equal anchors pin a point, different ones stretch with
// the parent. sizeDelta is the size beyond the anchors' span and anchoredPosition moves the pivot
// away from the anchors' reference point. Sizes are canvas units; the canvas scale factor turns
// them into screen pixels. The object's Transform adds its local scale (x, y) and its rotation
// about the screen axis, both about the pivot; its local position is not used.
//
// The UI pass lays every canvas out once per frame before pointer events and again before
// drawing; rect() and the screen queries read the last layout. ForceUpdate lays one object out
// at once (for objects created or moved this frame).
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f}, anchorMax{0.5f};
  Vector2 pivot{0.5f};
  Vector2 sizeDelta{100, 100};
  Vector2 anchoredPosition{0};

  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Fills the parent: anchors at its corners, no size or offset of its own.
  void Stretch();

  // In its own space: relative to the pivot, canvas units.
  const Rect& rect() const { return _rect; }
  const glm::mat3& localToScreen() const { return _toScreen; }
  float scaleFactor() const { return _scale; }
  Vector2 LocalToScreen(Vector2 local) const;
  Vector2 ScreenToLocal(Vector2 screen) const;
  bool ContainsScreenPoint(Vector2 screen) const { return _rect.Contains(ScreenToLocal(screen)); }
  // Corners counter-clockwise from the bottom-left, in screen pixels.
  void GetScreenCorners(Vector2 (&out)[4]) const;
  // Bounds of the corners in screen pixels, and in canvas units (screen pixels / scale factor).
  Rect screenRect() const;
  Rect canvasRect() const;

  void ForceUpdate();

  // ---- used by the layout pass
  void Apply(const glm::mat3& parentToScreen, const Rect& parentRect, float scaleFactor);
  void SetAsCanvasRoot(const Rect& canvasRect, float scaleFactor);

 private:
  Rect _rect;
  glm::mat3 _toScreen{1.f};
  float _scale = 1;
};

}  // namespace engine::ui
