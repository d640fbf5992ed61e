/*
 * Shapes text into positioned glyphs in three passes. Runs are first flattened into paragraphs of
 * items that carry their own size, colour and advance; paragraphs are then cut into lines; finally
 * lines are stacked downwards from y = 0 and shifted to suit the alignment. Vertical shifts need
 * the total height, so glyphs are emitted only after all lines are measured.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/RichText.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

struct Item {
  char32_t cp;
  GlyphId glyph;
  float size;
  Color color;
  float advance;
};

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool IsSpace(char32_t c) { return c == ' ' || c == 0x3000 || c == 0xA0; }

// Characters that occupy no space and draw nothing.
bool IsInvisible(char32_t c) {
  // Line feeds fall in this range too, so Build has to test for them before it calls this. Tabs
  // are exempt because Build turns them into wide spaces.
  return (c < 0x20 && c != '\t') || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x200B || c == 0x200C ||
         c == 0x200D || c == 0xFEFF;
}

}  // namespace

int TextLayout::missingCount() const {
  int n = 0;
  for (const LaidGlyph& g : _glyphs) n += g.missing() ? 1 : 0;
  return n;
}

TextLayout TextLayout::Build(std::string_view utf8, const TextStyle& style, FontLibrary& fonts) {
  // A temporary made here lives until the return statement ends, so the view stays valid
  // throughout the other Build.
  return Build(std::u32string_view(Utf8::Decode(utf8)), style, fonts);
}

TextLayout TextLayout::Build(std::u32string_view text, const TextStyle& style, FontLibrary& fonts) {
  const float baseSize = std::max(style.fontSize, 0.f);
  std::vector<TextRun> runs;
  if (style.richText) {
    runs = RichText::Parse(text, baseSize);
  } else {
    runs.push_back(TextRun{std::u32string(text)});
  }

  // Paragraphs of items, split at line feeds.
  std::vector<std::vector<Item>> paragraphs(1);
  // Runs parallel to `paragraphs`: whatever adds a paragraph must add a size as well.
  std::vector<float> paragraphSize(1, baseSize);  // size of an empty line
  const GlyphId space = fonts.Find(' ');
  for (const TextRun& run : runs) {
    const float size = run.SizeFor(baseSize);
    const Color color = run.color ? *run.color : style.color;
    for (char32_t cp : run.text) {
      if (cp == '\n' || cp == 0x2028 || cp == 0x2029) {
        paragraphs.emplace_back();
        // A blank line has no item to take its height from, so it uses the size of the run that
        // holds the line feed.
        paragraphSize.push_back(size);
        continue;
      }
      if (cp == '\r' || IsInvisible(cp)) continue;
      if (cp == '\t') {
        // Four space widths: an advance of 0.25 em at size 40 gives 40 pixels. Stored as ' ', so
        // lines can also wrap at a tab.
        const float adv = fonts.Metrics(space).advance * size * 4;
        paragraphs.back().push_back(Item{' ', space, size, color, adv});
        continue;
      }
      const GlyphId g = fonts.Find(cp);
      paragraphs.back().push_back(Item{cp, g, size, color, fonts.Metrics(g).advance * size});
    }
    if (!run.text.empty()) paragraphSize.back() = size;
  }

  // Break paragraphs into lines.
  struct LineItems {
    std::vector<Item> items;
    float emptySize;
  };
  std::vector<LineItems> lineItems;
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    std::vector<Item>& items = paragraphs[p];
    // An empty paragraph still produces a line, which keeps blank lines visible as height.
    if (style.maxWidth <= 0 || items.empty()) {
      lineItems.push_back({std::move(items), paragraphSize[p]});
      continue;
    }
    size_t start = 0;
    while (start < items.size()) {
      float pen = 0;
      size_t end = start, lastBreak = std::string::npos;
      for (; end < items.size(); ++end) {
        const Item& it = items[end];
        // The first item is accepted even when it is wider than maxWidth; otherwise `start` would
        // never advance and the loop would not end. Spaces may hang over the edge instead of
        // forcing a wrap.
        if (end > start && pen + it.advance > style.maxWidth && !IsSpace(it.cp)) break;
        pen += it.advance;
        if (IsSpace(it.cp)) lastBreak = end + 1;                            // break after a space
        if (end + 1 < items.size() && (IsCjk(it.cp) || IsCjk(items[end + 1].cp))) lastBreak = end + 1;
      }
      size_t cut = end;
      // Goes back to the last break, or cuts inside the word if there was none. With maxWidth 50
      // and advances of 10, "aaa bbb" overflows at item 5, lastBreak is 4, and the lines become
      // "aaa" and "bbb".
      if (end < items.size() && lastBreak != std::string::npos && lastBreak > start) cut = lastBreak;
      std::vector<Item> line(items.begin() + ptrdiff_t(start), items.begin() + ptrdiff_t(cut));
      // Spaces at the wrap point neither show nor count.
      while (!line.empty() && IsSpace(line.back().cp) && cut < items.size()) line.pop_back();
      lineItems.push_back({std::move(line), paragraphSize[p]});
      start = cut;
      while (start < items.size() && IsSpace(items[start].cp)) ++start;
    }
  }

  // Vertical metrics and positions.
  const LineMetrics& lm = fonts.lineMetrics();
  TextLayout out;
  float top = 0;
  for (const LineItems& li : lineItems) {
    float size = 0, width = 0;
    for (const Item& it : li.items) {
      size = std::max(size, it.size);
      width += it.advance;
    }
    if (li.items.empty()) size = li.emptySize;
    TextLine line;
    line.top = top;
    line.height = size * lm.lineHeight * style.lineSpacing;
    // y points up, so the baseline lies below the top by the ascender. lineSpacing changes only
    // the distance to the next line.
    line.baseline = top - size * lm.ascender;
    line.width = width;
    out._lines.push_back(line);
    top -= line.height;
  }
  out._height = -top;
  for (const TextLine& l : out._lines) out._width = std::max(out._width, l.width);

  const int a = int(style.alignment);
  // Relies on the enum's order: Right is 5, giving column 2 and row 1.
  const int column = a % 3, row = a / 3;  // 0 left/top, 1 centre, 2 right/bottom
  // A centred block 60 high moves up by 30 and so spans y from 30 down to -30.
  const float shiftY = row == 0 ? 0.f : row == 1 ? out._height * 0.5f : out._height;
  for (size_t i = 0; i < out._lines.size(); ++i) {
    TextLine& l = out._lines[i];
    // Each line is aligned by its own width, so short lines sit centred or flush right within the
    // block.
    l.left = column == 0 ? 0.f : column == 1 ? -l.width * 0.5f : -l.width;
    l.top += shiftY;
    l.baseline += shiftY;
    float pen = l.left;
    // The measuring loop pushed one TextLine per LineItems, so the same index fits both.
    for (const Item& it : lineItems[i].items) {
      out._glyphs.push_back(LaidGlyph{it.glyph, it.cp, {pen, l.baseline}, it.size, it.color});
      pen += it.advance;
    }
  }
  const float blockLeft = column == 0 ? 0.f : column == 1 ? -out._width * 0.5f : -out._width;
  out._min = {blockLeft, shiftY - out._height};
  out._max = {blockLeft + out._width, shiftY};
  return out;
}

}  // namespace engine
