#pragma once
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/render/TextLayout.h"

namespace engine {

// A block of text drawn through the font library: on the screen overlay, or in the world at its
// transform, turned to face the camera. Rich-text tags and wrapping follow `style`.
class Label : public Component {
 public:
  enum class Space { Screen = 0, World = 1 };

  // Screen labels are laid out for this canvas and scaled with the real one (the smaller ratio
  // of the two sides), so a layout made for the portrait phone screen fits any window.
  static constexpr float REFERENCE_WIDTH = 720, REFERENCE_HEIGHT = 1280;

  TextStyle style;
  Space space = Space::Screen;
  // World labels: metres per text pixel (times the object's scale), so a 36 px line is about a
  // third of a metre tall.
  float worldScale = 0.01f;
  // Screen labels: the pivot sits at anchor (0..1 of the screen, from the bottom-left) plus
  // screenPosition in reference pixels.
  Vector2 anchor{0};
  Vector2 screenPosition{0};
  // Screen labels draw in ascending order.
  int sortingOrder = 0;
  // Drawn under the text, offset by shadowOffset text pixels (x right, y up); alpha 0 is none.
  Color shadowColor{0, 0, 0, 0};
  Vector2 shadowOffset{2, -2};
  // A rim of outlineWidth text pixels around every glyph; alpha 0 is none.
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 2;

  const std::string& text() const { return _text; }
  void set_text(const std::string& value);

  // The laid-out text for the current text and style, rebuilt only when either changed.
  const TextLayout& layout();

  static const std::vector<Label*>& allEnabled();
  // Screen scale for a canvas of the given size.
  static float ScreenScale(int width, int height);
  // Where a screen label's pivot lands on a width x height screen: the anchor is a fraction of
  // the screen's safe area (the whole screen until a device sets one), so HUD counters keep
  // clear of a notch; the scale follows the safe area too.
  Vector2 ScreenPivot(int width, int height) const;
  static float SafeScreenScale(int width, int height);
  // A world label's metres per text pixel, shrunk where needed so a line `textWidth` text pixels
  // wide at `position` covers at most MAX_WORLD_SCREEN_FRACTION of the screen's width: a long
  // name seen from close by stays readable instead of running off both edges.
  static constexpr float MAX_WORLD_SCREEN_FRACTION = 0.9f;
  static float FitWorldScale(float scale, float textWidth, const Matrix4& viewProjection, const Vector3& position,
                             const Vector3& right);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string _text;
  TextLayout _layout;
  bool _layoutValid = false;
  std::string _layoutText;
  TextStyle _layoutStyle;
};

}  // namespace engine
