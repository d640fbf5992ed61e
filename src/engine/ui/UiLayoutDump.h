#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"
#include "engine/math/Rect.h"

namespace engine::ui {

class UiFrame;

// The laid-out rectangles of a UI frame as JSON, for layout checks that compare what is on the
// screen without reading pixels. Every visible graphic is listed in drawing order with its
// object path, the indices of the listed graphics above it (nearest first), its root canvas, its kind (button, toggle, input, scroll, text, image), its screen
// rectangle in pixels from the top-left (as a screenshot reads) and, when a mask clips it, the
// part left visible; texts add the size of their laid-out glyphs, so a label that runs over its
// box shows. Screen labels follow the graphics as kind "label", and the names over the arena's
// characters as "worldLabel" (where the main camera puts them). The screen size and the safe area (also from the top-left) head the list.
class UiLayoutDump {
 public:
  static nlohmann::json Describe(const UiFrame& frame, Vector2 screen, const Rect& safeArea);
  // False when the file cannot be written.
  static bool Write(const std::string& path, const UiFrame& frame, Vector2 screen, const Rect& safeArea);
};

}  // namespace engine::ui
