/*
 * Caches each label's text layout and keeps a list of enabled labels in the order they were
 * enabled. Components join and leave the list through OnEnable and OnDisable.
 */
#include "engine/render/Label.h"

#include <algorithm>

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
  // The style is a public field that changes without notice, so the inputs of the last build are
  // compared on each call.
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

void Label::OnEnable() { Enabled().push_back(this); }
void Label::OnDisable() { std::erase(Enabled(), this); }

}  // namespace engine
