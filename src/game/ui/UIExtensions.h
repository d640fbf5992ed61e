#pragma once

namespace engine::ui {
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

namespace game {

class UIExtensions {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  // The normalized scroll position (0..1) that puts the centre of `target` at the centre of the
  // scroll view's viewport (its own rectangle without one). The current position when the
  // content does not overflow the view along the axis.
  static float GetNormalizedPosition(const engine::ui::ScrollRect& scrollRect, const engine::ui::RectTransform& target,
                                     Axis axis);
};

}  // namespace game
