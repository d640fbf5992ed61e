/*
 * Holds the drawable size and an optional safe area as file-level state.
 */
#include "engine/platform/Screen.h"

#include <optional>

namespace engine {

namespace {
int g_width = Screen::DEFAULT_WIDTH;
int g_height = Screen::DEFAULT_HEIGHT;
std::optional<Rect> g_safeArea;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  g_width = width;
  g_height = height;
}

Rect Screen::safeArea() {
  const Rect screen{0, 0, float(g_width), float(g_height)};
  // Clipped on each read rather than when set, so an area set before a resize still fits the
  // current screen.
  return g_safeArea ? g_safeArea->Intersect(screen) : screen;
}

void Screen::SetSafeArea(const Rect& area) { g_safeArea = area; }
void Screen::ClearSafeArea() { g_safeArea.reset(); }

}  // namespace engine
