#pragma once
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/TextGeometry.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// UI text in its rectangle, through the engine's text layout: fallback fonts, rich-text tags
// (<size=50%>, <color=#RRGGBB>, ...), wrapping at the rectangle's width, nine alignments. Sizes
// are canvas units; glyphs are laid out at the screen size, so text stays sharp when the canvas
// scales. With bestFit the largest whole size from minSize to maxSize that fits the rectangle is
// used. Text never clips itself: what does not fit runs over the edges (a RectMask2D above clips).
class Text : public Graphic {
 public:
  float fontSize = 36;
  TextAlignment alignment = TextAlignment::TopLeft;
  bool richText = true;
  bool wrap = true;
  float lineSpacing = 1;
  bool bestFit = false;
  float minSize = 10, maxSize = 40;
  // Drawn under the glyphs, offset by shadowOffset canvas units; alpha 0 is none.
  Color shadowColor{0, 0, 0, 0};
  Vector2 shadowOffset{2, -2};
  // A rim of outlineWidth canvas units around every glyph; alpha 0 is none.
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 2;

  const std::string& text() const { return _text; }
  void set_text(const std::string& value) { _text = value; }

  // The layout for a rectangle (own space) at a scale factor, in screen pixels about the
  // alignment point; rebuilt only when something it depends on changed.
  const TextLayout& LayoutFor(const Rect& rect, float scale);
  // Font size (canvas units) of the last layout: the best-fit size when on.
  float shownFontSize() const { return _shownSize; }
  // The point of the rectangle the text aligns to.
  Vector2 AlignmentPoint(const Rect& rect) const;

  // A caret before codepoint `index` of the text (an input field being edited); -1 hides it.
  void SetCaret(int index, const Color& color);
  int caretIndex() const { return _caret; }

  void Populate(UiPainter& painter, const UiElement& element) override;
  bool ChangedSinceDrawn() const override;
  void MarkDrawn() override;

 private:
  // Everything Populate reads besides the base graphic's colours and the element.
  struct Look {
    std::string text;
    float fontSize = 0;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool richText = true, wrap = true, bestFit = false;
    float lineSpacing = 1, minSize = 0, maxSize = 0;
    Color shadowColor, outlineColor;
    Vector2 shadowOffset{0};
    float outlineWidth = 0;
    int caret = -1;
    Color caretColor;
  };
  bool SameLook(const Look& look) const;

  struct Key {
    std::string text;
    float size = 0, maxWidth = 0, lineSpacing = 1;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool richText = true;
    Color color;
    friend bool operator==(const Key&, const Key&) = default;
  };
  TextStyle StyleFor(float size, const Rect& rect, float scale) const;
  float FitSize(const Rect& rect, float scale);
  bool Fits(float size, const Rect& rect, float scale) const;
  void AppendCaret(UiPainter& painter, const UiElement& element, const TextLayout& layout);

  std::string _text;
  TextLayout _layout;
  Key _key;
  bool _layoutValid = false;
  float _shownSize = 0;
  // Best fit is searched again only when its inputs change.
  Key _fitKey;
  Vector2 _fitRectSize{-1};
  float _fitSize = 0;
  int _caret = -1;
  Color _caretColor;
  std::vector<TextQuad> _quads;
  Look _drawnLook;
};

}  // namespace engine::ui
