/*
 * Lays out a label's text on demand and works out where and how large it appears. Enabled labels
 * register themselves in one shared list of plain pointers, in the order they were enabled, and
 * leave it when disabled. Screen placement starts from the safe area, which sets both the origin
 * and the scale.
 */
#include "engine/render/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"

namespace engine {

namespace {

std::vector<Label*>& Enabled() {
  static std::vector<Label*> labels;
  return labels;
}

bool SameStyle(const TextStyle& a, const TextStyle& b) {
  return a.fontSize == b.fontSize && a.color == b.color && a.alignment == b.alignment && a.richText == b.richText &&
         a.maxWidth == b.maxWidth && a.lineSpacing == b.lineSpacing;
}

}  // namespace

void Label::set_text(const std::string& value) { _text = value; }

const TextLayout& Label::layout() {
  // style is a public field that can change without notice, so the inputs of the last build are
  // kept and compared here; set_text needs no invalidation.
  if (!_layoutValid || _layoutText != _text || !SameStyle(_layoutStyle, style)) {
    _layout = TextLayout::Build(_text, style);
    _layoutText = _text;
    _layoutStyle = style;
    _layoutValid = true;
  }
  return _layout;
}

const std::vector<Label*>& Label::allEnabled() { return Enabled(); }

float Label::ScreenScale(int width, int height) {
  if (width <= 0 || height <= 0) return 1.f;
  return std::min(float(width) / REFERENCE_WIDTH, float(height) / REFERENCE_HEIGHT);
}

namespace {

// The safe area of the current screen; a screen of another size (an offscreen pass) has none.
Rect SafeAreaOf(int width, int height) {
  if (width == Screen::width() && height == Screen::height()) return Screen::safeArea();
  return {0, 0, float(width), float(height)};
}

}  // namespace

float Label::FitWorldScale(float scale, float textWidth, const Matrix4& viewProjection, const Vector3& position,
                          const Vector3& right) {
  const glm::vec4 a = viewProjection * glm::vec4(position, 1);
  const glm::vec4 b = viewProjection * glm::vec4(position + right * (scale * textWidth), 1);
  // A point with w at or below 0 is not in front of the camera, and dividing by it would give a
  // meaningless screen position.
  if (a.w <= 0 || b.w <= 0) return scale;
  // Normalised device x runs over 2 across the screen.
  const float fraction = std::abs(b.x / b.w - a.x / a.w) / 2;
  // A line covering 1.8 screen widths at scale 0.01 gets 0.01 * 0.9 / 1.8 = 0.005.
  return fraction > MAX_WORLD_SCREEN_FRACTION ? scale * (MAX_WORLD_SCREEN_FRACTION / fraction) : scale;
}

float Label::SafeScreenScale(int width, int height) {
  const Rect safe = SafeAreaOf(width, height);
  return ScreenScale(int(safe.width), int(safe.height));
}

Vector2 Label::ScreenPivot(int width, int height) const {
  const Rect safe = SafeAreaOf(width, height);
  // On a 1440 x 2560 screen that is all safe area the scale is 2, so anchor (0.5, 0) with
  // screenPosition (10, 20) lands at (740, 40).
  return safe.min() + anchor * Vector2{safe.width, safe.height} + screenPosition * SafeScreenScale(width, height);
}

void Label::OnEnable() { Enabled().push_back(this); }
void Label::OnDisable() { std::erase(Enabled(), this); }

}  // namespace engine
