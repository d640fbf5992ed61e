/*
 * Turns marked-up text into styled runs in a single pass. Plain characters gather in a pending
 * string; each understood tag flushes that string under the old style and then switches to the new
 * one. Tags that fail to parse stay in the text, so the value parsers report failure instead of
 * guessing. StripTags reuses the same pass, so both always agree on what counts as a tag.
 */
#include "engine/render/RichText.h"

#include <cstdlib>

namespace engine {

namespace {

// The style in force while parsing. When absoluteSize is set it overrides sizeScale, as in
// TextRun::SizeFor.
struct Style {
  float sizeScale = 1.f;
  std::optional<float> absoluteSize;
  std::optional<Color> color;
  bool bold = false, italic = false;
};

char32_t Lower(char32_t c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// Only `a` is lowered, so `b` must be given in lower case.
bool EqualsIgnoreCase(std::u32string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != char32_t(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::optional<float> ParseNumber(std::u32string_view v) {
  if (v.empty() || v.size() > 16) return std::nullopt;
  std::string ascii;
  for (char32_t c : v) {
    // The filter shuts out forms strtof would accept, such as "1e5", "inf", "nan" and hexadecimal.
    if (!((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-')) return std::nullopt;
    ascii.push_back(char(c));
  }
  char* end = nullptr;
  float f = std::strtof(ascii.c_str(), &end);
  // strtof stops at the first character it cannot use, so "1.2.3" or "5-" ends early and is
  // refused here.
  if (end != ascii.c_str() + ascii.size() || !std::isfinite(f)) return std::nullopt;
  return f;
}

int HexDigit(char32_t c) {
  if (c >= '0' && c <= '9') return int(c - '0');
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return int(c - 'a' + 10);
  return -1;
}

// Largest size a tag may ask for; keeps a typo from asking the atlas for a screen-sized glyph.
constexpr float MAX_SIZE = 512.f;

// Applies a size value to `style`; false when the value is not a size.
bool ApplySize(std::u32string_view v, float baseSize, Style& style) {
  if (v.empty()) return false;
  // The size in force before this tag, which signed values add to: "+10" inside <size=50%> on a 20
  // px label gives 10 + 10 = 20.
  const float current = style.absoluteSize ? *style.absoluteSize : baseSize * style.sizeScale;
  if (v.back() == '%') {
    auto n = ParseNumber(v.substr(0, v.size() - 1));
    if (!n || *n < 0) return false;
    // A percentage always refers to the base size, not the enclosing tag. The absolute size must
    // go, or it would keep overriding the scale.
    style.absoluteSize.reset();
    style.sizeScale = *n / 100.f;
    // Lowers the scale so that the result meets the limit: 3000% of 20 would be 600, so the scale
    // becomes 512 / 20 = 25.6.
    if (baseSize * style.sizeScale > MAX_SIZE) style.sizeScale = baseSize > 0 ? MAX_SIZE / baseSize : 1.f;
    return true;
  }
  auto n = ParseNumber(v);
  if (!n) return false;
  float size = (v.front() == '+' || v.front() == '-') ? current + *n : *n;
  // A large negative step stops at 0: "-30" from 20 gives 0, not -10.
  style.absoluteSize = std::clamp(size, 0.f, MAX_SIZE);
  return true;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::u32string_view v) {
  if (!v.empty() && v.front() == '"' ) v.remove_prefix(1);
  if (!v.empty() && v.back() == '"') v.remove_suffix(1);
  if (!v.empty() && v.front() == '#') {
    v.remove_prefix(1);
    int d[8];
    // This check also guards the array: no more than eight digits reach the loop below.
    if (v.size() != 3 && v.size() != 4 && v.size() != 6 && v.size() != 8) return std::nullopt;
    for (size_t i = 0; i < v.size(); ++i)
      if ((d[i] = HexDigit(v[i])) < 0) return std::nullopt;
    // Dividing one digit by 15 equals doubling it in the long form: 8 / 15 is the same as 0x88 /
    // 255.
    if (v.size() <= 4) {
      float a = v.size() == 4 ? d[3] / 15.f : 1.f;
      return Color{d[0] / 15.f, d[1] / 15.f, d[2] / 15.f, a};
    }
    // Joins two digits into one channel: "80" gives 8 * 16 + 0 = 128, about 0.502.
    auto byte = [&](int i) { return float(d[i] * 16 + d[i + 1]) / 255.f; };
    return Color{byte(0), byte(2), byte(4), v.size() == 8 ? byte(6) : 1.f};
  }
  struct Named {
    const char* name;
    Color color;
  };
  static const Named NAMED[] = {
      {"black", {0, 0, 0}},        {"white", {1, 1, 1}},        {"red", {1, 0, 0}},
      {"green", {0, 1, 0}},        {"blue", {0, 0, 1}},         {"yellow", {1, 0.92f, 0.016f}},
      {"orange", {1, 0.5f, 0}},    {"purple", {0.63f, 0.13f, 0.94f}},
  };
  for (const Named& n : NAMED)
    if (EqualsIgnoreCase(v, n.name)) return n.color;
  return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::u32string_view text, float baseSize) {
  std::vector<TextRun> runs;
  // Each stack holds the styles from before its opening tags, but a closing tag takes back only
  // its own property. So in <size=30><color=red></size>x</color> the x is red at the original
  // size. Bold and italic need only a depth count.
  std::vector<Style> sizeStack, colorStack;
  int boldDepth = 0, italicDepth = 0;
  Style style;
  std::u32string pending;

  // Ends the current run. A run equal in style to the last one is joined to it, so "a<b></b>c"
  // yields the single run "ac".
  auto flush = [&] {
    if (pending.empty()) return;
    TextRun run{std::move(pending), style.sizeScale, style.absoluteSize, style.color, style.bold, style.italic};
    pending.clear();
    if (!runs.empty()) {
      TextRun& last = runs.back();
      if (last.sizeScale == run.sizeScale && last.absoluteSize == run.absoluteSize && last.color == run.color &&
          last.bold == run.bold && last.italic == run.italic) {
        last.text += run.text;
        return;
      }
    }
    runs.push_back(std::move(run));
  };

  size_t i = 0;
  while (i < text.size()) {
    const char32_t c = text[i];
    if (c != '<') {
      pending.push_back(c);
      ++i;
      continue;
    }
    const size_t close = text.find('>', i + 1);
    const size_t nextOpen = text.find('<', i + 1);
    // Another '<' before the next '>' means this one opens no tag: in "<3 <b>" the first stays
    // text and <b> still works.
    if (close == std::u32string_view::npos || (nextOpen != std::u32string_view::npos && nextOpen < close)) {
      pending.push_back(c);
      ++i;
      continue;
    }
    std::u32string_view body = text.substr(i + 1, close - i - 1);
    const bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    const size_t eq = body.find('=');
    std::u32string_view name = body.substr(0, eq);
    std::u32string_view value = eq == std::u32string_view::npos ? std::u32string_view{} : body.substr(eq + 1);

    bool understood = false;
    // Changes go to a copy, so a tag that turns out to be invalid leaves the current style
    // untouched.
    Style next = style;
    if (closing && value.empty()) {
      if (EqualsIgnoreCase(name, "size")) {
        understood = true;
        if (!sizeStack.empty()) {
          next.sizeScale = sizeStack.back().sizeScale;
          next.absoluteSize = sizeStack.back().absoluteSize;
          sizeStack.pop_back();
        }
      } else if (EqualsIgnoreCase(name, "color")) {
        understood = true;
        if (!colorStack.empty()) {
          next.color = colorStack.back().color;
          colorStack.pop_back();
        }
      } else if (EqualsIgnoreCase(name, "b")) {
        understood = true;
        // Bold ends only when the outermost tag closes; a surplus </b> leaves the count at zero.
        // It still counts as understood and so vanishes from the text.
        if (boldDepth > 0) next.bold = --boldDepth > 0;
      } else if (EqualsIgnoreCase(name, "i")) {
        understood = true;
        if (italicDepth > 0) next.italic = --italicDepth > 0;
      }
    } else if (!closing) {
      if (EqualsIgnoreCase(name, "size") && ApplySize(value, baseSize, next)) {
        understood = true;
        // Saves the style from before the tag, not `next`, since that is what the closing tag must
        // bring back.
        sizeStack.push_back(style);
      } else if (EqualsIgnoreCase(name, "color")) {
        if (auto col = ParseColor(value)) {
          understood = true;
          colorStack.push_back(style);
          next.color = *col;
        }
      } else if (value.empty() && EqualsIgnoreCase(name, "b")) {
        understood = true;
        ++boldDepth;
        next.bold = true;
      } else if (value.empty() && EqualsIgnoreCase(name, "i")) {
        understood = true;
        ++italicDepth;
        next.italic = true;
      }
    }
    if (!understood) {
      // Only the '<' is taken as text; the rest of the failed tag follows character by character
      // in the next rounds.
      pending.push_back(c);
      ++i;
      continue;
    }
    // Must come before the style switch, because flush stamps the pending text with the current
    // style.
    flush();
    style = next;
    i = close + 1;
  }
  flush();
  return runs;
}

std::u32string RichText::StripTags(std::u32string_view text) {
  std::u32string out;
  // The base size affects only the sizes of runs, never whether a tag is understood, so any value
  // serves here.
  for (const TextRun& run : Parse(text, 1.f)) out += run.text;
  return out;
}

}  // namespace engine
