#include "engine/platform/Screen.h"

namespace engine {

namespace {
int g_width = Screen::DEFAULT_WIDTH;
int g_height = Screen::DEFAULT_HEIGHT;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  g_width = width;
  g_height = height;
}

}  // namespace engine
