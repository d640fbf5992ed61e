// Fuzzes the reward-formula parser and evaluator. Besides crashes and sanitizer reports it checks:
// only ParseException leaves the parser; parsing and evaluating are repeatable; error positions lie
// inside the text; and wrapping a bracket-balanced text in "(...)" changes nothing but the
// positions (by one), unless the extra level hits the nesting limit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/utils/ExpressionParser.h"
#include "engine/platform/Log.h"

namespace {

using core::Expression;
using core::ExpressionParser;

// One fixed seed for parser construction and for each reseed, so a formula using "rnd" draws the
// same numbers in every run that is compared.
constexpr std::uint64_t SEED = 1;

// What one run produced, in a form two runs can be compared by. On a parse error value stays 0 and
// message is filled; position stays NO_POSITION unless the exception carries one.
struct Outcome {
  bool parsed = false;
  double value = 0;
  std::string message;
  std::size_t position = ExpressionParser::ParseException::NO_POSITION;
};

// Aborting makes libFuzzer keep the input as a crash. The text is printed with an explicit length
// because a string_view need not end in a zero byte; the byte count still tells the full size if
// printing stops at an embedded zero.
[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "FormulaFuzz: %s\nformula (%zu bytes): %.*s\n", what, text.size(), int(text.size()), text.data());
  std::abort();
}

// Both parameters are optional in a formula, hence the null checks. The random state belongs to
// the parser, not the expression, so it is reseeded just before each evaluation; otherwise a
// second call would continue the sequence and differ.
double Evaluate(ExpressionParser& parser, const Expression& e) {
  if (core::Parameter* tries = e.FindParameter("TRIES")) tries->SetValue(3);
  if (core::Parameter* goods = e.FindParameter("GOODS")) goods->SetValue(1);
  parser.SetRandomSeed(SEED);
  return e.Value();
}

// NaN compares unequal to itself, so without the second half a formula yielding NaN would be
// reported as unrepeatable.
bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

Outcome Run(std::string_view text) {
  Outcome out;
  ExpressionParser parser(SEED);
  try {
    const Expression e = parser.EvaluateExpression(text);
    out.parsed = true;
    out.value = Evaluate(parser, e);
    if (!Same(Evaluate(parser, e), out.value)) Fail("second evaluation differs", text);
    parser.SetRandomSeed(SEED);  // FiniteValue evaluates again, "rnd" included
    if (e.FiniteValue().has_value() != std::isfinite(out.value)) Fail("FiniteValue disagrees", text);
  } catch (const ExpressionParser::ParseException& ex) {
    out.message = ex.what();
    out.position = ex.Position();
    if (out.message.empty()) Fail("empty parse error", text);
    // A position equal to the size is accepted, since an error may lie at the end: 5 bytes allow 0
    // to 5.
    if (out.position != ExpressionParser::ParseException::NO_POSITION && out.position > text.size()) {
      Fail("error position outside the text", text);
    }
  }
  return out;
}

// Equal counts are not enough, so the scan stops as soon as depth goes below zero. For "1)+(2"
// that happens at the second character; wrapped, it would read "(1)+(2)", a different formula
// whose brackets pair up another way.
bool BracketsBalanced(std::string_view text) {
  long depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (c == ')' && --depth < 0) return false;
  }
  return depth == 0;
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
bool TooDeep(const Outcome& o) { return o.message.rfind("Formula nested too deeply", 0) == 0; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Outcome first = Run(text);
  const Outcome again = Run(text);
  if (first.parsed != again.parsed || !Same(first.value, again.value) || first.message != again.message ||
      first.position != again.position) {
    Fail("parsing the same text twice differs", text);
  }

  if (!BracketsBalanced(text)) return 0;
  const std::string wrapped = "(" + std::string(text) + ")";
  const Outcome inner = Run(wrapped);
  // The wrapped text is one level deeper, so a text just within the limit may fail only when
  // wrapped; such pairs cannot be compared.
  if (TooDeep(first) || TooDeep(inner)) return 0;
  if (first.parsed != inner.parsed) Fail("brackets around the text change whether it parses", text);
  if (first.parsed && !Same(first.value, inner.value)) Fail("brackets around the text change its value", text);
  if (!first.parsed) {
    if (first.message != inner.message) Fail("brackets around the text change the error", text);
    const bool known = first.position != ExpressionParser::ParseException::NO_POSITION;
    // The added "(" shifts the text by one: an error at 4 must now be at 5. Without a known
    // position only the messages are compared.
    if (known && inner.position != first.position + 1) Fail("brackets around the text move the error wrongly", text);
  }
  return 0;
}
