#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// A stretch of text with one style.
struct TextRun {
  std::u32string text;
  // Size relative to the label's font size (<size=50%> gives 0.5) ...
  float sizeScale = 1.f;
  // ... or, when set, an absolute size in pixels (<size=30>, <size=+10> on a 20 px label = 30).
  std::optional<float> absoluteSize;
  std::optional<Color> color;  // none: the label's colour
  bool bold = false, italic = false;

  float SizeFor(float baseSize) const { return absoluteSize ? *absoluteSize : baseSize * sizeScale; }
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits marked-up text into styled runs. Understood tags (names case-insensitive):
//   <size=50%> <size=30> <size=+4> <size=-4> ... </size>
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=#RGB> <color=red> ... </color>
//   <b> </b> <i> </i> (kept as flags)
// Tags nest; a closing tag restores the style before its opening tag and an unmatched closing
// tag does nothing. Anything else that looks like a tag (unknown name, bad value, no '>') is
// plain text, so user input such as "<3" shows as typed.
class RichText {
 public:
  static std::vector<TextRun> Parse(std::u32string_view text, float baseSize);
  // Parses a colour value as written in tags; none when it is not one.
  static std::optional<Color> ParseColor(std::u32string_view value);
  // The text with every understood tag removed.
  static std::u32string StripTags(std::u32string_view text);
};

}  // namespace engine
