/*
 * Writes floats as the shortest text that reads back unchanged, and parses them again. Writing
 * runs from PortableFloatToChars into Shortest, which gets its digits from ShortestDigits, builds
 * a fixed and a scientific text and passes the shorter to Put, where the buffer is checked and
 * filled. No terminating zero is added, so callers must take the returned pointer as the end. The
 * portable functions are compiled in every build; __cpp_lib_to_chars only decides whether
 * FloatToChars and FloatFromChars forward to them or to the standard library.
 */
#include "engine/math/FloatChars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {

namespace {

std::to_chars_result Put(char* first, char* last, const std::string& text) {
  // Checked before copying, so a text that does not fit leaves the buffer untouched.
  if (text.size() > size_t(last - first)) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// Shortest digits (printf %e) that read back as the same value, as digits and decimal exponent.
template <class T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
  char buf[64];
  const int maxDigits = sizeof(T) == 4 ? 9 : 17;
  for (int n = 1; n <= maxDigits; ++n) {
    std::snprintf(buf, sizeof buf, "%.*e", n - 1, double(value));
    // Nine significant digits for float and 17 for double always round-trip, so the last pass
    // needs no match. 0.1f stops at n = 1, since "1e-01" already reads back as the same float.
    if (static_cast<T>(std::strtod(buf, nullptr)) == value || n == maxDigits) break;
  }
  const char* e = std::strchr(buf, 'e');
  exponent = std::atoi(e + 1);
  digits.clear();
  for (const char* p = buf; p < e; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

template <class T>
std::to_chars_result Shortest(char* first, char* last, T value) {
  if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
  std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return Put(first, last, sign + "inf");
  if (value == 0) return Put(first, last, sign + "0");
  std::string digits;
  int exp = 0;
  ShortestDigits(std::fabs(value), digits, exp);
  const int n = int(digits.size());
  std::string fixed;
  if (exp >= 0 && n <= exp + 1) {
    // A whole number: of the texts of this length the standard picks the closest, the exact value.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(double(value)));
    fixed = whole;
  } else if (exp >= 0) {
    fixed = digits.substr(0, size_t(exp + 1)) + "." + digits.substr(size_t(exp + 1));
  } else {
    // 0.00125 has digits "125" and exponent -3, so two zeros follow the point.
    fixed = "0." + std::string(size_t(-exp - 1), '0') + digits;
  }
  char e[16];
  std::snprintf(e, sizeof e, "e%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
  const std::string scientific = digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + e;
  // A tie goes to fixed. 100000 takes six characters against five for "1e+05", so it comes out
  // scientific.
  return Put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

}  // namespace

std::to_chars_result PortableFloatToChars(char* first, char* last, double value) {
  return Shortest(first, last, value);
}
std::to_chars_result PortableFloatToChars(char* first, char* last, float value) {
  return Shortest(first, last, value);
}

std::from_chars_result PortableFloatFromChars(const char* first, const char* last, double& value) {
  const char* p = first;
  if (p < last && *p == '-') ++p;
  // No space, sign or hex form, which strtod would take and from_chars does not.
  if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' || *p == 'I' ||
                     *p == 'n' || *p == 'N'))
    return {first, std::errc::invalid_argument};
  // strtod needs a terminated string, and [first, last) need not end in a zero.
  std::string text(first, last);
  // "0x1F" is cut to "0", so it parses as zero and the returned pointer stops at the x.
  if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) text.resize(size_t(p - first + 1));
  char* end = nullptr;
  // strtod sets errno on a range error but never clears it.
  errno = 0;
  const double parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // Some strtods flag subnormal results too; only overflow and underflow to zero are out of range.
  if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return {stop, std::errc::result_out_of_range};
  // Reached only on success, so a failed parse leaves the caller's value as it was.
  value = parsed;
  return {stop, std::errc()};
}

#if defined(__cpp_lib_to_chars)

std::to_chars_result FloatToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
std::to_chars_result FloatToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value, std::chars_format::general);
}

#else

std::to_chars_result FloatToChars(char* first, char* last, double value) { return PortableFloatToChars(first, last, value); }
std::to_chars_result FloatToChars(char* first, char* last, float value) { return PortableFloatToChars(first, last, value); }
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return PortableFloatFromChars(first, last, value);
}

#endif

}  // namespace engine
