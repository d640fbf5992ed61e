#include "core/utils/ExpressionParser.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "core/utils/CustomFunction.h"
#include "core/utils/Number.h"
#include "core/utils/OperationNegate.h"
#include "core/utils/OperationPower.h"
#include "core/utils/OperationProduct.h"
#include "core/utils/OperationReciprocal.h"
#include "core/utils/OperationSum.h"
#include "engine/math/FloatChars.h"
#include "engine/platform/Log.h"

namespace core {
namespace {

// Designers and data checks look for these texts; keep them word for word.
constexpr const char* BRACKET_NOT_CLOSED = "Bracket not closed!";
constexpr const char* BAD_SUBSTITUTE_TOKEN = "Can't parse substitude token";
constexpr const char* UNEXPECTED_END = "Reached unexpected end within the parsing tree";
constexpr const char* LIST_OUTSIDE_CALL = "Unexpected ',' outside the brackets of a function call";

std::string TooDeepMessage() {
  return "Formula nested too deeply (more than " + std::to_string(ExpressionParser::MAX_NESTING) +
         " levels of brackets and powers)";
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Letters A-Z in either case, "$" and "§" (two bytes in UTF-8); no digits, no underscore.
bool IsIdentifier(std::string_view s) {
  if (s.empty()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '$') continue;
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA7) {
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

// Plain decimals only: digits, an optional fraction, an optional exponent. No "inf"/"nan", no hex,
// and the decimal point is "." whatever the locale. Out-of-range literals saturate the way the
// standard parsers do (to infinity or zero).
std::optional<double> ParseDecimal(std::string_view s) {
  const std::size_t n = s.size();
  std::size_t i = 0;
  std::size_t digits = 0;
  long long magnitude = 0;  // decimal position of the first significant digit, for out-of-range
  bool significant = false;
  for (; i < n && IsDigit(s[i]); ++i, ++digits) {
    if (!significant && s[i] != '0') significant = true;
    if (significant) ++magnitude;
  }
  if (i < n && s[i] == '.') {
    ++i;
    for (; i < n && IsDigit(s[i]); ++i, ++digits) {
      if (!significant) {
        if (s[i] != '0') significant = true;
        else --magnitude;
      }
    }
  }
  if (digits == 0) return std::nullopt;
  long long exponent = 0;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::size_t expDigits = 0;
    for (; i < n && IsDigit(s[i]); ++i, ++expDigits) exponent = std::min(exponent * 10 + (s[i] - '0'), 1000000LL);
    if (expDigits == 0) return std::nullopt;
    if (negative) exponent = -exponent;
  }
  if (i != n) return std::nullopt;

  double value = 0.0;
  const auto [end, ec] = engine::FloatFromChars(s.data(), s.data() + n, value);
  if (ec == std::errc::result_out_of_range) {
    return significant && magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  if (ec != std::errc() || end != s.data() + n) return std::nullopt;
  return value;
}

// Halves go to the even neighbour, independent of the floating-point rounding mode.
double RoundHalfEven(double x) {
  if (!std::isfinite(x)) return x;
  const double lower = std::floor(x);
  const double diff = x - lower;  // exact for every finite double
  if (diff > 0.5) return lower + 1.0;
  if (diff < 0.5) return lower;
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

double Smaller(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
  return b < a ? b : a;
}

double Larger(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
  return b > a ? b : a;
}

std::string Arguments(int count) { return std::to_string(count) + (count == 1 ? " argument" : " arguments"); }

std::string ArityMessage(std::string_view name, int minArguments, int maxArguments, int count) {
  std::string text = "Function " + std::string(name) + " takes ";
  if (maxArguments == ExpressionParser::ANY_COUNT) {
    text += "at least " + Arguments(minArguments);
  } else if (minArguments == maxArguments) {
    text += Arguments(minArguments);
  } else {
    text += std::to_string(minArguments) + " to " + Arguments(maxArguments);
  }
  return text + ", got " + std::to_string(count);
}

std::atomic<std::uint64_t> nextParserSeed{0x5EEDF00D};

}  // namespace

// splitmix64: small, fast and good enough for designer-side randomness.
struct ExpressionParser::RandomState {
  std::uint64_t state = 0;

  double Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;  // [0, 1)
  }
};

ExpressionParser::ExpressionParser() : ExpressionParser(nextParserSeed.fetch_add(1)) {}

ExpressionParser::ExpressionParser(std::uint64_t randomSeed) : _random(std::make_shared<RandomState>()) {
  SetRandomSeed(randomSeed);
  AddBuiltIns();
}

ExpressionParser::~ExpressionParser() = default;

void ExpressionParser::AddBuiltIns() {
  AddConst("PI", [] { return 3.141592653589793; });
  AddConst("e", [] { return 2.718281828459045; });

  AddFunc("sqrt", [](std::span<const double> a) { return std::sqrt(a[0]); }, 1, 1);
  AddFunc("abs", [](std::span<const double> a) { return std::fabs(a[0]); }, 1, 1);
  AddFunc("ln", [](std::span<const double> a) { return std::log(a[0]); }, 1, 1);
  AddFunc("floor", [](std::span<const double> a) { return std::floor(a[0]); }, 1, 1);
  AddFunc("ceiling", [](std::span<const double> a) { return std::ceil(a[0]); }, 1, 1);
  AddFunc("round", [](std::span<const double> a) { return RoundHalfEven(a[0]); }, 1, 1);
  AddFunc("sin", [](std::span<const double> a) { return std::sin(a[0]); }, 1, 1);
  AddFunc("cos", [](std::span<const double> a) { return std::cos(a[0]); }, 1, 1);
  AddFunc("tan", [](std::span<const double> a) { return std::tan(a[0]); }, 1, 1);
  AddFunc("asin", [](std::span<const double> a) { return std::asin(a[0]); }, 1, 1);
  AddFunc("acos", [](std::span<const double> a) { return std::acos(a[0]); }, 1, 1);
  AddFunc("atan", [](std::span<const double> a) { return std::atan(a[0]); }, 1, 1);
  AddFunc("atan2", [](std::span<const double> a) { return std::atan2(a[0], a[1]); }, 2, 2);
  AddFunc("min", [](std::span<const double> a) { return Smaller(a[0], a[1]); }, 2, 2);
  AddFunc("max", [](std::span<const double> a) { return Larger(a[0], a[1]); }, 2, 2);
  // rnd() in [0, 1), rnd(x) in x * [0, 1), rnd(a, b) in a + (b - a) * [0, 1); more arguments are
  // ignored and give [0, 1).
  AddFunc("rnd", [random = _random](std::span<const double> a) {
    const double u = random->Next();
    if (a.size() == 1) return a[0] * u;
    if (a.size() == 2) return a[0] + (a[1] - a[0]) * u;
    return u;
  });
}

void ExpressionParser::AddFunc(std::string name, Function function, int minArguments, int maxArguments) {
  if (name.empty() || !function) {
    engine::Log::Warning("ExpressionParser: AddFunc needs a name and a function: " + name);
    return;
  }
  minArguments = std::max(minArguments, 0);
  if (maxArguments != ANY_COUNT) maxArguments = std::max(maxArguments, minArguments);
  m_Funcs.insert_or_assign(std::move(name), FunctionEntry{std::move(function), minArguments, maxArguments});
}

void ExpressionParser::AddConst(std::string name, Constant constant) {
  if (name.empty() || !constant) {
    engine::Log::Warning("ExpressionParser: AddConst needs a name and a function: " + name);
    return;
  }
  m_Consts.insert_or_assign(std::move(name), std::move(constant));
}

void ExpressionParser::RemoveFunc(std::string_view name) {
  if (auto it = m_Funcs.find(name); it != m_Funcs.end()) m_Funcs.erase(it);
}

void ExpressionParser::RemoveConst(std::string_view name) {
  if (auto it = m_Consts.find(name); it != m_Consts.end()) m_Consts.erase(it);
}

bool ExpressionParser::HasFunc(std::string_view name) const { return m_Funcs.find(name) != m_Funcs.end(); }
bool ExpressionParser::HasConst(std::string_view name) const { return m_Consts.find(name) != m_Consts.end(); }

void ExpressionParser::SetRandomSeed(std::uint64_t seed) { _random->state = seed; }
double ExpressionParser::NextRandom() { return _random->Next(); }

Expression ExpressionParser::EvaluateExpression(std::string_view formula) {
  Expression expression;
  struct Cleanup {
    ExpressionParser& parser;
    ~Cleanup() {
      parser.m_Context = nullptr;
      parser._text = {};
      parser._closing.clear();
    }
  } cleanup{*this};
  m_Context = &expression;
  _text = formula;
  MatchBrackets();
  expression.m_ExpressionTree = ParseValue(Range{0, formula.size()}, 0);
  return expression;
}

std::optional<Expression> ExpressionParser::TryEvaluateExpression(std::string_view formula, std::string* error) {
  try {
    return EvaluateExpression(formula);
  } catch (const ParseException& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

// Brackets are matched once up front; parsing then skips a group in one step instead of rewriting
// the text into tokens, which keeps long formulas linear and leaves no token a formula could
// forge. A ")" without a "(" is left for the leaf parser to reject.
void ExpressionParser::MatchBrackets() {
  _closing.assign(_text.size(), 0);
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < _text.size(); ++i) {
    if (_text[i] == '(') {
      open.push_back(i);
    } else if (_text[i] == ')' && !open.empty()) {
      _closing[open.back()] = i;
      open.pop_back();
    }
  }
  if (!open.empty()) throw ParseException(BRACKET_NOT_CLOSED, open.front());
}

ExpressionParser::Range ExpressionParser::Trim(Range r) const {
  while (r.begin < r.end && IsSpace(_text[r.begin])) ++r.begin;
  while (r.end > r.begin && IsSpace(_text[r.end - 1])) --r.end;
  return r;
}

// Splits at every `op` outside brackets; always at least one part.
void ExpressionParser::SplitAt(Range r, char op, std::vector<Range>& parts) const {
  std::size_t start = r.begin;
  for (std::size_t i = r.begin; i < r.end; ++i) {
    const char c = _text[i];
    if (c == '(') {
      i = _closing[i];
    } else if (c == op) {
      parts.push_back(Range{start, i});
      start = i + 1;
    }
  }
  parts.push_back(Range{start, r.end});
}

// Splits at the operator of lowest precedence present outside brackets, so the usual precedence
// falls out: sums of differences of products of quotients of powers.
const IValue* ExpressionParser::ParseValue(Range r, int nesting) {
  if (nesting > MAX_NESTING) throw ParseException(TooDeepMessage(), r.begin);
  r = Trim(r);
  bool plus = false, minus = false, star = false, slash = false, caret = false;
  for (std::size_t i = r.begin; i < r.end; ++i) {
    switch (_text[i]) {
      case '(': i = _closing[i]; break;
      // An argument list only makes sense as the arguments of a call; as a value it would
      // silently drop all but one entry.
      case ',': throw ParseException(LIST_OUTSIDE_CALL, i);
      case '+': plus = true; break;
      case '-': minus = true; break;
      case '*': star = true; break;
      case '/': slash = true; break;
      case '^': caret = true; break;
      default: break;
    }
  }
  if (plus) return ParseSum(r, nesting);
  if (minus) return ParseDifference(r, nesting);
  if (star) return ParseProduct(r, nesting);
  if (slash) return ParseQuotient(r, nesting);
  if (caret) return ParsePower(r, nesting);
  return ParseLeaf(r, nesting);
}

const IValue* ExpressionParser::ParseSum(Range r, int nesting) {
  std::vector<Range> parts;
  SplitAt(r, '+', parts);
  std::vector<const IValue*> values;
  for (Range part : parts) {
    part = Trim(part);
    if (!part.Empty()) values.push_back(ParseValue(part, nesting));
  }
  // "+" alone has no operand at all; reading it as 0 would hide a broken formula.
  if (values.empty()) throw ParseException(UNEXPECTED_END, r.begin);
  if (values.size() == 1) return values.front();
  return m_Context->Add<OperationSum>(std::move(values));
}

const IValue* ExpressionParser::ParseDifference(Range r, int nesting) {
  std::vector<Range> parts;
  SplitAt(r, '-', parts);
  std::vector<const IValue*> values;
  const Range first = Trim(parts.front());
  if (!first.Empty()) values.push_back(ParseValue(first, nesting));
  for (std::size_t i = 1; i < parts.size(); ++i) {
    values.push_back(m_Context->Add<OperationNegate>(ParseValue(parts[i], nesting)));
  }
  return m_Context->Add<OperationSum>(std::move(values));
}

const IValue* ExpressionParser::ParseProduct(Range r, int nesting) {
  std::vector<Range> parts;
  SplitAt(r, '*', parts);
  std::vector<const IValue*> values;
  for (Range part : parts) values.push_back(ParseValue(part, nesting));
  return m_Context->Add<OperationProduct>(std::move(values));
}

const IValue* ExpressionParser::ParseQuotient(Range r, int nesting) {
  std::vector<Range> parts;
  SplitAt(r, '/', parts);
  std::vector<const IValue*> values;
  values.push_back(ParseValue(parts.front(), nesting));
  for (std::size_t i = 1; i < parts.size(); ++i) {
    values.push_back(m_Context->Add<OperationReciprocal>(ParseValue(parts[i], nesting)));
  }
  return m_Context->Add<OperationProduct>(std::move(values));
}

// a^b^c is a^(b^c); every further power nests one level deeper.
const IValue* ExpressionParser::ParsePower(Range r, int nesting) {
  std::vector<Range> parts;
  SplitAt(r, '^', parts);
  const std::size_t powers = parts.size() - 1;
  if (powers > static_cast<std::size_t>(MAX_NESTING - nesting)) throw ParseException(TooDeepMessage(), r.begin);
  std::vector<const IValue*> values;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    values.push_back(ParseValue(parts[i], nesting + static_cast<int>(i)));
  }
  const IValue* result = values.back();
  for (std::size_t i = powers; i-- > 0;) result = m_Context->Add<OperationPower>(values[i], result);
  return result;
}

// No operator outside brackets: a bracketed group, a call, a constant, a number or a parameter.
const IValue* ExpressionParser::ParseLeaf(Range r, int nesting) {
  std::size_t groups = 0;
  std::size_t open = 0;
  std::size_t close = 0;
  for (std::size_t i = r.begin; i < r.end; ++i) {
    if (_text[i] != '(') continue;
    if (groups++ == 0) open = i;
    close = _closing[i];
    i = close;
  }
  if (groups == 0) return ParseName(r);

  // Only "(...)" or "name(...)"; text around a group ("2(3)", "(2)(3)", "(2)x") is an error rather
  // than silently dropped.
  if (groups == 1 && close + 1 == r.end) {
    const Range inner{open + 1, close};
    const Range name = Trim(Range{r.begin, open});
    if (name.Empty()) return ParseValue(inner, nesting + 1);
    return ParseCall(r, _text.substr(name.begin, name.end - name.begin), inner, nesting);
  }
  throw ParseException(UNEXPECTED_END, r.begin);
}

const IValue* ExpressionParser::ParseCall(Range r, std::string_view name, Range inner, int nesting) {
  const auto it = m_Funcs.find(name);
  if (it == m_Funcs.end()) {
    // A call of something that is not a function would otherwise quietly stand for its
    // argument.
    if (IsIdentifier(name) || HasConst(name)) throw ParseException("Unknown function " + std::string(name), r.begin);
    throw ParseException(UNEXPECTED_END, r.begin);
  }
  MultiParameterList arguments = ParseArguments(inner, nesting + 1);
  const FunctionEntry& entry = it->second;
  const int count = static_cast<int>(arguments.Values().size());
  if (count < entry.minArguments || (entry.maxArguments != ANY_COUNT && count > entry.maxArguments)) {
    throw ParseException(ArityMessage(name, entry.minArguments, entry.maxArguments, count), r.begin);
  }
  return m_Context->Add<CustomFunction>(std::string(name), entry.function, arguments.Values());
}

// The inside of a call's brackets: nothing, one value, or values separated by commas. Extra
// brackets around the whole list are harmless: max((1,2)) is max(1,2).
MultiParameterList ExpressionParser::ParseArguments(Range inner, int nesting) {
  inner = Trim(inner);
  if (inner.Empty()) return MultiParameterList({});
  std::vector<const IValue*> values;
  while (_text[inner.begin] == '(' && _closing[inner.begin] + 1 == inner.end) {
    if (++nesting > MAX_NESTING) throw ParseException(TooDeepMessage(), inner.begin);
    inner = Trim(Range{inner.begin + 1, inner.end - 1});
    if (inner.Empty()) throw ParseException(UNEXPECTED_END, inner.begin);
  }
  std::vector<Range> parts;
  SplitAt(inner, ',', parts);
  for (Range part : parts) values.push_back(ParseValue(part, nesting));
  return MultiParameterList(std::move(values));
}

const IValue* ExpressionParser::ParseName(Range r) {
  const std::string_view text = _text.substr(r.begin, r.end - r.begin);
  if (auto it = m_Consts.find(text); it != m_Consts.end()) {
    return m_Context->Add<CustomFunction>(
        std::string(text), [constant = it->second](std::span<const double>) { return constant(); },
        std::vector<const IValue*>{});
  }
  // Text shaped like a bracket token ("&0;") is never resolved: a formula must not reach into
  // the parser's bracket store.
  const std::size_t amp = text.find('&');
  const std::size_t semicolon = text.find(';');
  if (amp != std::string_view::npos && semicolon != std::string_view::npos && semicolon >= 2) {
    throw ParseException(BAD_SUBSTITUTE_TOKEN, r.begin + amp);
  }
  if (const std::optional<double> number = ParseDecimal(text)) return m_Context->Add<Number>(*number);
  if (IsIdentifier(text) && !HasFunc(text)) return m_Context->GetOrAddParameter(text);
  throw ParseException(UNEXPECTED_END, r.begin);
}

}  // namespace core
