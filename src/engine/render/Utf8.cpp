/*
 * Converts between UTF-8 bytes and codepoints. Decode and IsValid walk the input with the same
 * DecodeOne step, which uses up at least one byte per call, so both loops end. Encode runs Append
 * for each codepoint.
 */
#include "engine/render/Utf8.h"

namespace engine {

namespace {

// Decodes one codepoint at `i`; advances `i` past the bytes used. Returns REPLACEMENT for an
// ill-formed prefix and leaves `i` on the first byte that does not belong to it.
char32_t DecodeOne(std::string_view s, size_t& i, bool& valid) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  valid = true;
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra;
  char32_t cp;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  // Lead bytes 0xC0 and 0xC1 are left out because they could only spell values below 0x80, which
  // must take one byte.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;       // overlong
    else if (b0 == 0xED) hi = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;       // overlong
    else if (b0 == 0xF4) hi = 0x8F;  // past U+10FFFF
  } else {
    ++i;
    valid = false;
    return Utf8::REPLACEMENT;
  }
  ++i;
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size()) {
      valid = false;
      return Utf8::REPLACEMENT;
    }
    const unsigned char b = byte(i);
    const unsigned char min = k == 0 ? lo : 0x80, max = k == 0 ? hi : 0xBF;
    // The unexpected byte is not consumed, since it may start the next character: E2 82 41 yields
    // one U+FFFD and then "A".
    if (b < min || b > max) {
      valid = false;
      return Utf8::REPLACEMENT;
    }
    // Each continuation byte adds six low bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  return cp;
}

}  // namespace

std::u32string Utf8::Decode(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  size_t i = 0;
  bool valid = true;
  while (i < bytes.size()) out.push_back(DecodeOne(bytes, i, valid));
  return out;
}

// Relies on the flag and not on the returned codepoint, because the well-formed bytes EF BF BD
// also decode to U+FFFD.
bool Utf8::IsValid(std::string_view bytes) {
  size_t i = 0;
  bool valid = true;
  while (i < bytes.size()) {
    DecodeOne(bytes, i, valid);
    if (!valid) return false;
  }
  return true;
}

void Utf8::Append(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = REPLACEMENT;
  if (cp < 0x80) {
    out.push_back(char(cp));
  } else if (cp < 0x800) {
    // U+00E9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
    out.push_back(char(0xC0 | (cp >> 6)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(char(0xE0 | (cp >> 12)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (cp >> 18)));
    out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  }
}

std::string Utf8::Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) Append(out, cp);
  return out;
}

}  // namespace engine
