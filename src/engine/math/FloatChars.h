#pragma once
#include <charconv>

namespace engine {

// std::to_chars / std::from_chars for floating point, with the standard's results: shortest
// round-trip text in the shorter of fixed and scientific form, and "general" parsing without
// leading space or '+'. Forwards to the standard library where it has them; the browser
// toolchain's library does not.
std::to_chars_result FloatToChars(char* first, char* last, double value);
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

// The same through printf/strtod, used where the standard library lacks them; checked against
// the standard library's answers on the desktop.
std::to_chars_result PortableFloatToChars(char* first, char* last, double value);
std::to_chars_result PortableFloatToChars(char* first, char* last, float value);
std::from_chars_result PortableFloatFromChars(const char* first, const char* last, double& value);

}  // namespace engine
