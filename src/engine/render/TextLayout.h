#pragma once
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/FontLibrary.h"

namespace engine {

// Where a text block sits relative to its pivot.
enum class TextAlignment {
  TopLeft = 0, Top, TopRight,
  Left, Center, Right,
  BottomLeft, Bottom, BottomRight,
};

struct TextStyle {
  float fontSize = 36;  // em size in pixels
  Color color{1, 1, 1, 1};
  TextAlignment alignment = TextAlignment::Center;
  bool richText = true;
  float maxWidth = 0;   // > 0: wrap lines at spaces (and between CJK characters) to fit
  float lineSpacing = 1;
};

// One positioned glyph: its pen position on the baseline, in pixels relative to the pivot, y up.
struct LaidGlyph {
  GlyphId glyph;
  char32_t codepoint = 0;
  Vector2 pen{0};
  float size = 0;  // em size in pixels
  Color color;
  bool missing() const { return glyph.missing(); }
};

struct TextLine {
  float left = 0, width = 0;  // ink start relative to the pivot; advance width
  float baseline = 0;         // y of the baseline relative to the pivot
  float top = 0, height = 0;  // y of the line's top edge; its height
};

// Text shaped into positioned glyphs: rich-text runs, fallback fonts, line breaks and wrapping,
// alignment about the pivot. Needs FreeType but no GL, so sizes are known headless.
class TextLayout {
 public:
  static TextLayout Build(std::string_view utf8, const TextStyle& style, FontLibrary& fonts = FontLibrary::Instance());
  static TextLayout Build(std::u32string_view text, const TextStyle& style,
                          FontLibrary& fonts = FontLibrary::Instance());

  const std::vector<LaidGlyph>& glyphs() const { return _glyphs; }
  const std::vector<TextLine>& lines() const { return _lines; }
  float width() const { return _width; }    // widest line
  float height() const { return _height; }  // all lines
  // The block's rectangle relative to the pivot: (minX, minY) and (maxX, maxY).
  Vector2 min() const { return _min; }
  Vector2 max() const { return _max; }
  int missingCount() const;

 private:
  std::vector<LaidGlyph> _glyphs;
  std::vector<TextLine> _lines;
  float _width = 0, _height = 0;
  Vector2 _min{0}, _max{0};
};

}  // namespace engine
