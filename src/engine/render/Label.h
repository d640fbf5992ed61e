#pragma once
#include <string>

#include "engine/object/Component.h"
#include "engine/render/TextLayout.h"

namespace engine {

// A block of text drawn through the font library: on the screen overlay, or in the world at its
// transform, turned to face the camera. Rich-text tags and wrapping follow `style`.
class Label : public Component {
 public:
  enum class Space { Screen = 0, World = 1 };

  TextStyle style;
  Space space = Space::Screen;
  // World labels: metres per text pixel, so a 36 px line is about a third of a metre tall.
  float worldScale = 0.01f;
  // Screen labels: where the pivot sits, in reference pixels from the bottom-left corner.
  Vector2 screenPosition{0};
  int sortingOrder = 0;

  const std::string& text() const { return _text; }
  void set_text(const std::string& value) { _text = value; }

 private:
  std::string _text;
};

}  // namespace engine
