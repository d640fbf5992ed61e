/*
 * Combines a graphic's colours for drawing, notes the ones last drawn so a change can be spotted,
 * and hit-tests laid-out elements.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/UiElement.h"

namespace engine::ui {

Color Graphic::DrawColor(const UiElement& e) const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * e.alpha};
}

bool Graphic::ChangedSinceDrawn() const { return !_drawn || color != _drawnColor || tint != _drawnTint; }

void Graphic::MarkDrawn() {
  _drawn = true;
  _drawnColor = color;
  _drawnTint = tint;
}

bool UiElement::Contains(Vector2 screen) const {
  if (clipped && !clip.Contains(screen)) return false;
  // The inverse brings the screen point into the rectangle's own space.
  return rect.Contains(Vector2(glm::inverse(toScreen) * glm::vec3(screen, 1.f)));
}

}  // namespace engine::ui
