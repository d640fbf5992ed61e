/*
 * Turns the safe area's pixel rectangle into fractional anchors, applying them again only when the
 * rectangle differs from the last one.
 */
#include "game/ui/CanvasSafeAreaResizer.h"

#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace game {

void CanvasSafeAreaResizer::Awake() {
  Panel = GetComponent<engine::ui::RectTransform>();
  Refresh();
}

engine::Rect CanvasSafeAreaResizer::GetSafeArea() { return engine::Screen::safeArea(); }

void CanvasSafeAreaResizer::Refresh() {
  const engine::Rect safe = GetSafeArea();
  if (!(safe == LastSafeArea)) ApplySafeArea(safe);
}

void CanvasSafeAreaResizer::ApplySafeArea(const engine::Rect& r) {
  LastSafeArea = r;
  engine::ui::RectTransform* panel = Panel.Get();
  if (!panel) return;
  const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
  // Dividing by the screen size gives fractions: y 100 and height 1800 on a 2000-pixel-high screen
  // anchor from 0.05 to 0.95.
  panel->anchorMin = {r.x / w, r.y / h};
  panel->anchorMax = {(r.x + r.width) / w, (r.y + r.height) / h};
}

}  // namespace game
