#include "game/ui/UIExtensions.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

namespace {

// Bounds of a rectangle's corners in the view's own space.
engine::Rect BoundsIn(const engine::ui::RectTransform& view, const engine::ui::RectTransform& r) {
  engine::Vector2 corners[4];
  r.GetScreenCorners(corners);
  engine::Vector2 lo{INFINITY}, hi{-INFINITY};
  for (const engine::Vector2& c : corners) {
    const engine::Vector2 local = view.ScreenToLocal(c);
    lo = glm::min(lo, local);
    hi = glm::max(hi, local);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

float UIExtensions::GetNormalizedPosition(const engine::ui::ScrollRect& scrollRect,
                                          const engine::ui::RectTransform& target, Axis axis) {
  const engine::ui::RectTransform* view = scrollRect.viewRect();
  const engine::ui::RectTransform* content = scrollRect.content.Get();
  if (!view || !content) return 0;
  const int a = int(axis);
  const engine::Rect viewRect = view->rect();
  const engine::Rect targetRect = BoundsIn(*view, target);
  const engine::Rect contentRect = BoundsIn(*view, *content);
  const float current =
      axis == Axis::Horizontal ? scrollRect.horizontalNormalizedPosition() : scrollRect.verticalNormalizedPosition();
  // Both axes alike: a target past the view's centre needs a larger position (1 shows the right
  // or top edge).
  const float delta = viewRect.center()[a] - targetRect.center()[a];
  const float hidden = contentRect.size()[a] - viewRect.size()[a];
  // Content that fits the view has nowhere to scroll (and would divide by zero).
  if (hidden <= 0) return current;
  return std::clamp(current - delta / hidden, 0.f, 1.f);
}

}  // namespace game
