#pragma once
#include <string>
#include <string_view>

namespace engine {

// UTF-8 <-> UTF-32. Decoding never fails: every ill-formed sequence (stray continuation bytes,
// overlong forms, surrogates, values past U+10FFFF, truncated sequences) becomes one U+FFFD per
// maximal invalid subpart, the way browsers do it, and decoding resumes at the next byte.
class Utf8 {
 public:
  static constexpr char32_t REPLACEMENT = 0xFFFD;

  static std::u32string Decode(std::string_view bytes);
  // Codepoints that cannot be encoded (surrogates, past U+10FFFF) are written as U+FFFD.
  static std::string Encode(std::u32string_view text);
  static void Append(std::string& out, char32_t codepoint);
  static bool IsValid(std::string_view bytes);
};

}  // namespace engine
