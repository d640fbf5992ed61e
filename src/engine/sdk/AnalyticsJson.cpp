#include "engine/sdk/AnalyticsJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "engine/math/FloatChars.h"

namespace engine {

namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence starting at `at`, or 0 with `bad` set to how many
// bytes the ill-formed part spans (at least 1).
size_t SequenceLength(std::string_view text, size_t at, size_t& bad) {
  const auto c = static_cast<unsigned char>(text[at]);
  size_t length = 0;
  // Narrowed below for E0, ED, F0 and F4, whose second byte has a smaller range; later bytes use
  // the full one.
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;   // overlong
    if (c == 0xED) high = 0x9F;  // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    // A stray continuation byte, C0, C1 or anything above F4 cannot start a sequence and is
    // skipped alone.
    bad = 1;
    return 0;
  }
  for (size_t i = 1; i < length; ++i) {
    const size_t pos = at + i;
    if (pos >= text.size()) {
      // Text ending in E2 82 gives bad = 2, so both bytes share one replacement.
      bad = i;
      return 0;
    }
    const auto next = static_cast<unsigned char>(text[pos]);
    const bool ok = i == 1 ? (next >= low && next <= high) : IsContinuation(next);
    if (!ok) {
      // The byte that broke the sequence is not counted, so it is scanned again: E2 followed by
      // 'A' gives bad = 1 and the 'A' survives.
      bad = i;
      return 0;
    }
  }
  return length;
}

void AppendEscaped(std::string& out, unsigned char c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  static constexpr char HEX[] = "0123456789abcdef";
  out += "\\u00";
  out += HEX[c >> 4];
  out += HEX[c & 0xF];
}

template <class T>
void AppendNumber(std::string& out, T value) {
  char buffer[32];
  std::to_chars_result result;
  if constexpr (std::is_floating_point_v<T>)
    result = FloatToChars(buffer, buffer + sizeof buffer, value);
  else
    result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace

void AnalyticsJson::AppendString(std::string& out, std::string_view text) {
  out += '"';
  // Start of the run not yet copied. Each flush must come before its escape or replacement, and
  // plainFrom must then move past the handled bytes, or text would be lost or written twice.
  size_t plainFrom = 0;
  auto flush = [&](size_t to) { out.append(text.data() + plainFrom, to - plainFrom); };
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    if (c < 0x80) {
      flush(i);
      AppendEscaped(out, c);
      plainFrom = ++i;
      continue;
    }
    size_t bad = 0;
    if (const size_t length = SequenceLength(text, i, bad)) {
      i += length;
      continue;
    }
    flush(i);
    out += REPLACEMENT;
    i += bad;
    plainFrom = i;
  }
  flush(text.size());
  out += '"';
}

void AnalyticsJson::AppendValue(std::string& out, const AnalyticsValue& value) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          AppendString(out, v);
        } else if constexpr (std::is_same_v<T, float>) {
          // Printed as the double it widens to, the way the services' JSON readers see it, and
          // always with a fraction or exponent, so 3.0f still reads as a float.
          if (!std::isfinite(v)) {
            // Leaves before the fraction check below, which would turn this into "null.0".
            out += "null";
            return;
          }
          // The search starts at this number, since earlier text in out may well contain a '.' or
          // an 'e'.
          const size_t from = out.size();
          AppendNumber(out, double(v));
          if (out.find_first_of(".e", from) == std::string::npos) out += ".0";
        } else {
          AppendNumber(out, v);
        }
      },
      value);
}

// A key added twice is written twice, as the dictionary is a plain list; an empty one gives {}.
void AnalyticsJson::AppendObject(std::string& out, const AnalyticsDictionary& dictionary) {
  out += '{';
  bool first = true;
  for (const auto& [key, value] : dictionary) {
    if (!first) out += ',';
    first = false;
    AppendString(out, key);
    out += ':';
    AppendValue(out, value);
  }
  out += '}';
}

}  // namespace engine
