#pragma once
#include <glm/mat3x3.hpp>

#include "engine/math/Math.h"
#include "engine/math/Rect.h"

namespace engine::ui {

class Graphic;

// A graphic as the UI pass found it this frame: where it is, how visible, whether it takes the
// pointer. The pass lists them in drawing order.
struct UiElement {
  Graphic* graphic = nullptr;
  glm::mat3 toScreen{1.f};  // its own space (canvas units from the pivot) to screen pixels
  Rect rect;                // in its own space
  float scale = 1;          // canvas units to pixels
  float alpha = 1;          // of the canvas groups above it
  bool raycast = false;     // raycastTarget, groups let it block, its canvas has a raycaster
  bool clipped = false;
  Rect clip;  // screen pixels, when clipped

  // Whether a pointer at `screen` lands on it (raycast flag aside).
  bool Contains(Vector2 screen) const;
  // Same graphic, drawn in the same place the same way (the pointer flag aside).
  bool SameLook(const UiElement& o) const {
    return graphic == o.graphic && toScreen == o.toScreen && rect == o.rect && scale == o.scale && alpha == o.alpha &&
           clipped == o.clipped && (!clipped || clip == o.clip);
  }
};

}  // namespace engine::ui
