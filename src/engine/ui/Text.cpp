/*
 * Turns a string into glyph quads for the painter, laid out in screen pixels but sized in canvas
 * units. Populate asks LayoutFor for a cached layout, with FitSize choosing the size first when
 * best fit is on, then collects shadow, outline and face quads in one buffer and hands them over
 * with the alignment point. LayoutFor also records the size it used, which AppendCaret reads, so
 * the layout has to come before the caret. ChangedSinceDrawn and MarkDrawn compare the fields with
 * a snapshot of what was last drawn.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/FontLibrary.h"
#include "engine/render/Utf8.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

namespace {

// Layout sizes may differ from the rectangle by rounding; half a pixel is still a fit.
constexpr float FIT_SLACK = 0.5f;

}  // namespace

TextStyle Text::StyleFor(float size, const Rect& rect, float scale) const {
  TextStyle s;
  s.fontSize = size * scale;
  s.color = color;
  s.alignment = alignment;
  s.richText = richText;
  // A width of 0 stands for no wrapping, so wrapped text in a collapsed rectangle gets 1 pixel
  // instead of turning into one unwrapped line.
  s.maxWidth = wrap ? std::max(rect.width * scale, 1.f) : 0.f;
  s.lineSpacing = lineSpacing;
  return s;
}

bool Text::Fits(float size, const Rect& rect, float scale) const {
  const TextLayout l = TextLayout::Build(_text, StyleFor(size, rect, scale));
  return l.width() <= rect.width * scale + FIT_SLACK && l.height() <= rect.height * scale + FIT_SLACK;
}

// The largest whole size that fits, by bisection (fitting shrinks as the size grows).
float Text::FitSize(const Rect& rect, float scale) {
  const Key key{_text, 0, 0, lineSpacing, alignment, richText, color};
  const float lo0 = std::floor(std::min(minSize, maxSize)), hi0 = std::floor(std::max(minSize, maxSize));
  if (key == _fitKey && rect.size() == _fitRectSize && _fitSize >= lo0 && _fitSize <= hi0) return _fitSize;
  int lo = int(lo0), hi = int(hi0);
  // Trying the top size first settles text that has room to spare with a single layout.
  if (Fits(float(hi), rect, scale)) {
    lo = hi;
  } else {
    while (lo < hi) {
      // Rounds up so that lo = mid always moves: with lo 10 and hi 11, rounding down would try 10
      // forever. If 23 is the largest fit in 10 to 40, the tries are 25, 17, 21, 23, 24. The
      // minimum itself is never tried, so it is the result even when the text overflows at that
      // size.
      const int mid = (lo + hi + 1) / 2;
      if (Fits(float(mid), rect, scale)) lo = mid;
      else hi = mid - 1;
    }
  }
  _fitKey = key;
  _fitRectSize = rect.size();
  _fitSize = float(lo);
  return _fitSize;
}

const TextLayout& Text::LayoutFor(const Rect& rect, float scale) {
  const float size = bestFit ? FitSize(rect, scale) : fontSize;
  const TextStyle style = StyleFor(size, rect, scale);
  // Size and width are in pixels here, so a new canvas scale rebuilds the layout. With wrapping
  // off the width is 0, and resizing the rectangle alone rebuilds nothing.
  const Key key{_text, style.fontSize, style.maxWidth, lineSpacing, alignment, richText, color};
  if (!_layoutValid || !(key == _key)) {
    _layout = TextLayout::Build(_text, style);
    _key = key;
    _layoutValid = true;
  }
  // Set on a cache hit too: size 20 at scale 2 and size 40 at scale 1 give the same key size but
  // different canvas sizes.
  _shownSize = size;
  return _layout;
}

Vector2 Text::AlignmentPoint(const Rect& rect) const {
  // Relies on the enum running row by row from the top left: 5 gives column 2, row 1, the right
  // edge at half height.
  const int a = int(alignment);
  const int column = a % 3, row = a / 3;
  return {rect.x + rect.width * 0.5f * float(column), rect.max().y - rect.height * 0.5f * float(row)};
}

void Text::SetCaret(int index, const Color& color) {
  _caret = index;
  _caretColor = color;
}

void Text::Populate(UiPainter& painter, const UiElement& element) {
  const TextLayout& layout = LayoutFor(element.rect, element.scale);
  const Color fade{tint.r, tint.g, tint.b, tint.a * element.alpha};
  // Nothing is painted when fully faded, caret included, but the layout and shown size are already
  // up to date.
  if (fade.a <= 0) return;
  FontLibrary& fonts = painter.fonts();
  _quads.clear();
  if (!_text.empty()) {
    if (shadowColor.a > 0) {
      const Color c{shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * fade.a};
      TextGeometry::Append(layout, fonts, _quads, shadowOffset * element.scale, &c);
    }
    if (outlineColor.a > 0 && outlineWidth > 0) {
      // Eight copies around the glyphs read as an outline at UI sizes.
      const Color c{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * fade.a};
      // 0.7071 is 1/√2, which puts the diagonal copies at the same distance w as the straight
      // ones.
      const float w = outlineWidth * element.scale, d = w * 0.7071f;
      for (const Vector2 o : {Vector2{w, 0}, Vector2{-w, 0}, Vector2{0, w}, Vector2{0, -w}, Vector2{d, d},
                              Vector2{-d, d}, Vector2{d, -d}, Vector2{-d, -d}})
        TextGeometry::Append(layout, fonts, _quads, o, &c);
    }
    TextGeometry::Append(layout, fonts, _quads, Vector2{0}, &fade);
  }
  painter.Text(_quads, AlignmentPoint(element.rect));
  if (_caret >= 0) AppendCaret(painter, element, layout);
}

// A thin bar at the end of the text before the caret, on the first line.
void Text::AppendCaret(UiPainter& painter, const UiElement& element, const TextLayout& layout) {
  if (layout.lines().empty() || _caretColor.a <= 0) return;
  const std::u32string all = Utf8::Decode(_text);
  // The caret counts codepoints, not UTF-8 bytes, and an index past the end lands after the last
  // one.
  const size_t n = std::min(size_t(_caret), all.size());
  TextStyle prefixStyle = StyleFor(_shownSize, element.rect, element.scale);
  prefixStyle.maxWidth = 0;
  const float prefix = n == 0 ? 0.f : TextLayout::Build(std::u32string_view(all).substr(0, n), prefixStyle).width();
  const TextLine& line = layout.lines().front();
  // The layout is in pixels while the bar is in the element's own units, hence the division by the
  // scale.
  const float k = 1.f / element.scale;
  const Vector2 anchor = AlignmentPoint(element.rect);
  const float width = std::max(2.f, _shownSize * 0.08f);
  const Rect bar{anchor.x + (line.left + prefix) * k, anchor.y + (line.top - line.height) * k, width, line.height * k};
  painter.Solid(bar, {_caretColor.r, _caretColor.g, _caretColor.b, _caretColor.a * element.alpha});
}

// Field by field, so the check does not copy the text every frame.
bool Text::SameLook(const Look& l) const {
  return _text == l.text && fontSize == l.fontSize && alignment == l.alignment && richText == l.richText &&
         wrap == l.wrap && bestFit == l.bestFit && lineSpacing == l.lineSpacing && minSize == l.minSize &&
         maxSize == l.maxSize && shadowColor == l.shadowColor && outlineColor == l.outlineColor &&
         shadowOffset == l.shadowOffset && outlineWidth == l.outlineWidth && _caret == l.caret &&
         _caretColor == l.caretColor;
}

bool Text::ChangedSinceDrawn() const { return Graphic::ChangedSinceDrawn() || !SameLook(_drawnLook); }

void Text::MarkDrawn() {
  Graphic::MarkDrawn();
  if (SameLook(_drawnLook)) return;
  // Filled by position, so the order must match Look's declaration; swapped neighbours of one
  // type, such as minSize and maxSize, would still compile.
  _drawnLook = {_text,   fontSize,    alignment,    richText,     wrap,         bestFit,
                lineSpacing, minSize, maxSize, shadowColor, outlineColor, shadowOffset,
                outlineWidth, _caret, _caretColor};
}

}  // namespace engine::ui
