/*
 * Re-indents JSON text in one pass over its characters, without parsing or validating it.
 * FormatJson carries just the nesting depth and the open quote character from one step to the
 * next; Repeat builds the indent and IsEscaped decides whether a quote ends a string.
 */
#include "core/utils/JsonUtils.h"

namespace core {

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string JsonUtils::FormatJson(std::string_view input) {
  std::string out;
  out.reserve(input.size() * 2);
  int depth = 0;
  char quote = 0;  // the character that opened the current string, 0 outside strings
  auto newLine = [&] {
    out += '\n';
    out += Repeat(Indent, depth);
  };
  for (size_t i = 0; i < input.size(); ++i) {
    const char c = input[i];
    switch (c) {
      case '"':
      case '\'':
        out += c;
        // The other kind of quote inside a string is plain text, so the apostrophe in "it's" does
        // not close it.
        if (!quote)
          quote = c;
        else if (c == quote && !IsEscaped(input, static_cast<int>(i)))
          quote = 0;
        break;
      case ',':
        out += c;
        if (!quote) newLine();
        break;
      case ':':
        out += quote ? ":" : " : ";
        break;
      case '{':
      case '[':
        out += c;
        if (!quote) {
          ++depth;
          newLine();
        }
        break;
      case '}':
      case ']':
        if (quote) {
          out += c;
        } else {
          // Depth drops before the line break so the closer sits at the outer level; a surplus
          // closer takes it below zero, where Repeat gives no indent.
          --depth;
          newLine();
          out += c;
        }
        break;
      default:
        if (quote || !IsWhiteSpace(c)) out += c;
        break;
    }
  }
  return out;
}

std::string JsonUtils::Repeat(std::string_view str, int count) {
  std::string out;
  if (count <= 0) return out;
  out.reserve(str.size() * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out += str;
  return out;
}

bool JsonUtils::IsEscaped(std::string_view str, int index) {
  if (index <= 0 || static_cast<size_t>(index) > str.size()) return false;
  int backslashes = 0;
  // Backslashes pair up: after two, a quote still closes the string; after three, it is escaped.
  for (int i = index - 1; i >= 0 && str[static_cast<size_t>(i)] == '\\'; --i) ++backslashes;
  return backslashes % 2 == 1;
}

}  // namespace core
