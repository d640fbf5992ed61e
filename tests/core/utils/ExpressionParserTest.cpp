/*
 * Checks the formula parser from text to number: grouping, literals, built-in and added functions,
 * error messages with positions, nesting limits, non-finite results and random draws. Most cases
 * go through tables, where a helper parses each formula with a fresh parser and reports a mismatch
 * without stopping the rest. The later tests keep parser and expression apart, because an
 * expression holds what it was parsed with, while its parameters, its random draws and constants
 * backed by a function are read at each evaluation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/utils/ExpressionParser.h"
#include "support/LogCapture.h"

namespace formulatest {

using core::Expression;
using core::ExpressionParser;
using ParseException = core::ExpressionParser::ParseException;

constexpr double PI = 3.141592653589793;
constexpr double E = 2.718281828459045;
constexpr const char* UNEXPECTED_END = "Reached unexpected end within the parsing tree";
constexpr const char* BRACKET_NOT_CLOSED = "Bracket not closed!";
constexpr const char* BAD_TOKEN = "Can't parse substitude token";
constexpr const char* LIST_OUTSIDE_CALL = "Unexpected ',' outside the brackets of a function call";

// The fixed seed makes a formula give the same result on each run. Parameters are never set here,
// so a formula that names one is evaluated with 0.
double Eval(const std::string& formula) {
  ExpressionParser parser(1);
  return parser.EvaluateExpression(formula).Value();
}

struct ValueCase {
  const char* formula;
  double expected;
};

// The tolerance is absolute up to 1 and relative above it, so large results are allowed rounding
// in proportion: an expected 1000 may differ by 1e-9. Catching the parse error inside the loop
// lets the remaining cases still run.
void ExpectValues(const std::vector<ValueCase>& cases) {
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.formula);
    try {
      EXPECT_NEAR(Eval(c.formula), c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected)));
    } catch (const ParseException& e) {
      ADD_FAILURE() << "parse error: " << e.what();
    }
  }
}

// The loosest operator splits the text first and brackets shield their contents. So "1/4^0.5"
// divides 1 by 4^0.5 = 2 and gives 0.5, and "2^3^2" is 2^9 = 512, where grouping from the left
// would give 64.
TEST(ExpressionParserTest, PrecedenceAndAssociativity) {
  ExpectValues({
      {"2*(3+4)", 14},
      {"1+2*3", 7},
      {"(1+2)*3", 9},
      {"-2^2", -4},        // the power binds before the leading minus
      {"2^3^2", 512},      // powers group to the right
      {"(2^3)^2", 64},
      {"8/2/2", 2},        // quotients go left to right
      {"8/(2/2)", 8},
      {"8/2*2", 8},
      {"2*3/4", 1.5},
      {"1/4^0.5", 0.5},
      {"2^2*3", 12},
      {"3*2^2", 12},
      {"10-2-3", 5},
      {"10-(2-3)", 11},
      {"1-2^2", -3},
      {"-2*3", -6},
      {"2*(-3)", -6},
      {"2^(-1)", 0.5},
      {"1+2-3+4", 4},
      {"2+-3", -1},        // "+" splits first, so "-3" is an operand of its own
      {"+3", 3},           // empty parts of a sum are skipped
      {"2+", 2},
      {"2++3", 5},
      {" 2 * ( 3 + 4 ) ", 14},
      {"((((5))))", 5},
      {"\t1 +\n2", 3},
  });
}

// A digit on one side of the point is enough. The 18-digit literal is beyond 2^53, where doubles
// no longer hold every integer, so it is compared as the nearest double.
TEST(ExpressionParserTest, NumberLiterals) {
  ExpectValues({
      {"0", 0},
      {"42", 42},
      {"007", 7},
      {"0.5", 0.5},
      {".5", 0.5},
      {"5.", 5},
      {"1e3", 1000},
      {"2.5E2", 250},
      {"123456789012345678", 123456789012345678.0},
  });
}

// Angles are in radians. In "-max(1,2)^2" the call is evaluated first, then the power, then the
// minus: 2, 4, -4. Spaces may stand between a function name and its bracket.
TEST(ExpressionParserTest, ConstantsAndFunctions) {
  ExpectValues({
      {"PI", PI},
      {"e", E},
      {"2*PI", 2 * PI},
      {"sqrt(16)", 4},
      {"abs(-3)", 3},
      {"abs(3)", 3},
      {"ln(e)", 1},
      {"ln(1)", 0},
      {"floor(-2.5)", -3},
      {"floor(2.7)", 2},
      {"ceiling(-2.5)", -2},
      {"ceiling(2.1)", 3},
      {"round(2.5)", 2},   // halves go to the even neighbour
      {"round(3.5)", 4},
      {"round(-2.5)", -2},
      {"round(-3.5)", -4},
      {"round(2.4)", 2},
      {"round(2.6)", 3},
      {"round(-0.4)", 0},
      {"sin(PI/2)", 1},
      {"cos(0)", 1},
      {"tan(PI/4)", 1},
      {"asin(1)", PI / 2},
      {"acos(1)", 0},
      {"atan(1)", PI / 4},
      {"atan2(1,0)", PI / 2},  // y first, then x
      {"atan2(0,-1)", PI},
      {"atan2(-1,-1)", -3 * PI / 4},
      {"min(2,10)", 2},
      {"max(2,10)", 10},
      {"min(-1,-2)", -2},
      {"max(min(1,2),sqrt(9))", 3},
      {"max(1+1, 2*2)", 4},
      {"max((1,2))", 2},       // extra brackets around the argument list
      {"max ( 1 , 2 )", 2},
      {"-max(1,2)^2", -4},
      {"2*min(3,4)-1", 5},
  });
}

// Each formula is parsed once and then re-evaluated with new parameter values, without going back
// to the parser. The comparisons are exact because these small whole numbers have exact double
// results.
TEST(ExpressionParserTest, RewardFormulasFollowTheirParameters) {
  ExpressionParser parser;
  Expression escalating = parser.EvaluateExpression("max(2,10-TRIES)");
  Expression pity = parser.EvaluateExpression("5*min(GOODS,1)");
  Expression late = parser.EvaluateExpression("max(0,TRIES-4)");

  // The weight falls by one per try until the lower bound of 2 takes over: 10 - 7 = 3, 10 - 8 = 2,
  // and 10 - 20 = -10 is raised to 2.
  const std::vector<std::pair<double, double>> escalatingCases = {{0, 10}, {1, 9}, {7, 3}, {8, 2}, {20, 2}};
  for (auto [tries, weight] : escalatingCases) {
    escalating.SetParameter("TRIES", tries);
    EXPECT_EQ(escalating.Value(), weight) << "TRIES=" << tries;
  }
  pity.SetParameter("GOODS", 0);
  EXPECT_EQ(pity.Value(), 0);
  // min caps the factor at 1, so three goods count the same as one: 5 * 1 = 5.
  pity.SetParameter("GOODS", 3);
  EXPECT_EQ(pity.Value(), 5);
  // Exactly 1.0 on the sixth opening: the value that makes a part certain must come out exact.
  late.SetParameter("TRIES", 5);
  EXPECT_EQ(late.Value(), 1.0);
  late.SetParameter("TRIES", 4);
  EXPECT_EQ(late.Value(), 0.0);
}

// The position is a zero-based offset into the formula as written, spaces included. It may equal
// the length when the text ends too early, as 2 does for "2-".
struct ErrorCase {
  const char* formula;
  std::string message;
  std::size_t position;
};

void ExpectErrors(const std::vector<ErrorCase>& cases) {
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.formula);
    ExpressionParser parser;
    try {
      const double value = parser.EvaluateExpression(c.formula).Value();
      ADD_FAILURE() << "parsed, value " << value;
    } catch (const ParseException& e) {
      // The expected message is a std::string, so this compares the text and not two character
      // pointers.
      EXPECT_EQ(e.what(), c.message);
      EXPECT_EQ(e.Position(), c.position);
    }
  }
}

// The position marks the start of the operand that can't be read, the bracket left open, or the
// misplaced comma. In "1+((2)" the inner pair matches, so the outer bracket at 2 is reported. In
// "max((1,2),3)" the doubled brackets hold just one of two arguments, so the comma at 6 counts as
// a list outside a call, whereas "max((1,2))" is accepted. An unreadable operand is reported at
// its first character, so "2 3" gives 0 and not the offset of the second number.
TEST(ExpressionParserTest, MalformedFormulasAreParseErrors) {
  ExpectErrors({
      // An operator right after another leaves an empty operand.
      {"2*-3", UNEXPECTED_END, 2},
      {"2^-1", UNEXPECTED_END, 2},
      {"1e-3", UNEXPECTED_END, 0},  // "-" splits first, and "1e" is no number
      {"--3", UNEXPECTED_END, 1},
      {"2-", UNEXPECTED_END, 2},
      {"-", UNEXPECTED_END, 1},
      {"+", UNEXPECTED_END, 0},
      {"2**3", UNEXPECTED_END, 2},
      {"*2", UNEXPECTED_END, 0},
      {"2/", UNEXPECTED_END, 2},
      {"/2", UNEXPECTED_END, 0},
      {"2^", UNEXPECTED_END, 2},
      {"^2", UNEXPECTED_END, 0},
      {"", UNEXPECTED_END, 0},
      {"   ", UNEXPECTED_END, 3},
      {"()", UNEXPECTED_END, 1},
      {"2*()", UNEXPECTED_END, 3},
      // Not a number, not a name.
      {"1.2.3", UNEXPECTED_END, 0},
      {"0x10", UNEXPECTED_END, 0},
      {"2 3", UNEXPECTED_END, 0},
      {"TRIES X", UNEXPECTED_END, 0},
      {"TR1ES", UNEXPECTED_END, 0},
      {"TRIES_A", UNEXPECTED_END, 0},
      {"sqrt", UNEXPECTED_END, 0},  // a function name is not a parameter
      {"2%3", UNEXPECTED_END, 0},
      {"a&b", UNEXPECTED_END, 0},
      // Text around a group is not dropped.
      {"2(3)", UNEXPECTED_END, 0},
      {"(2)(3)", UNEXPECTED_END, 0},
      {"(2)x", UNEXPECTED_END, 0},
      {"(2))", UNEXPECTED_END, 0},
      {"2)", UNEXPECTED_END, 0},
      // Brackets.
      {"(2", BRACKET_NOT_CLOSED, 0},
      {"1+((2)", BRACKET_NOT_CLOSED, 2},
      {")(", BRACKET_NOT_CLOSED, 1},
      {"max(1,2", BRACKET_NOT_CLOSED, 3},
      // The internal bracket tokens cannot be written.
      {"&0;", BAD_TOKEN, 0},
      {"1+&0;", BAD_TOKEN, 2},
      {"max&0;", BAD_TOKEN, 3},
      // Argument lists belong in calls.
      {"1,2", LIST_OUTSIDE_CALL, 1},
      {"(1,2)", LIST_OUTSIDE_CALL, 2},
      {"(1,2)+3", LIST_OUTSIDE_CALL, 2},
      {"max((1,2),3)", LIST_OUTSIDE_CALL, 6},
      {"max(1,)", UNEXPECTED_END, 6},
      {"max(,1)", UNEXPECTED_END, 4},
      {"max(())", UNEXPECTED_END, 5},
      // Calls of unknown functions, of constants and of parameters.
      {"foo(1)", "Unknown function foo", 0},
      {"PI(2)", "Unknown function PI", 0},
      {"TRIES(2)", "Unknown function TRIES", 0},
      {"Max(1,2)", "Unknown function Max", 0},  // names are case-sensitive
      {"1+2x(3)", UNEXPECTED_END, 2},
  });
}

// The count is checked while parsing, before anything is evaluated, and the position is that of
// the function name: 2 for "1+min(1,2,3)". Empty brackets count as no arguments, so "sqrt()" is a
// wrong count and not a missing operand.
TEST(ExpressionParserTest, WrongArgumentCountsAreParseErrors) {
  ExpectErrors({
      {"sqrt()", "Function sqrt takes 1 argument, got 0", 0},
      {"sqrt(1,2)", "Function sqrt takes 1 argument, got 2", 0},
      {"round(1,2)", "Function round takes 1 argument, got 2", 0},
      {"max(1)", "Function max takes 2 arguments, got 1", 0},
      {"1+min(1,2,3)", "Function min takes 2 arguments, got 3", 2},
      {"atan2(1)", "Function atan2 takes 2 arguments, got 1", 0},
  });
}

TEST(ExpressionParserTest, ParserStaysUsableAfterAnError) {
  ExpressionParser parser;
  // One formula fails with a bracket still open and the other on an empty operand. Neither may
  // leave state behind that changes how the next formula is parsed.
  EXPECT_THROW(parser.EvaluateExpression("(1+"), ParseException);
  EXPECT_THROW(parser.EvaluateExpression("1+*"), ParseException);
  EXPECT_EQ(parser.EvaluateExpression("(1+2)*3").Value(), 9);

  std::string error;
  // The variant that doesn't throw returns an empty optional and puts the message in the string,
  // which may be left out, as in the call below.
  EXPECT_FALSE(parser.TryEvaluateExpression("2*-3", &error).has_value());
  EXPECT_EQ(error, UNEXPECTED_END);
  auto ok = parser.TryEvaluateExpression("2*(-3)");
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->Value(), -6);
}

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Brackets, function calls and chained powers all use up the same nesting allowance, because each
// adds a level. Exactly MAX_NESTING levels must still parse, and one more must give a
// ParseException. The very deep inputs check that the limit takes effect long before recursion
// could exhaust the stack.
TEST(ExpressionParserTest, NestingIsBoundedWithoutCrashing) {
  const int max = ExpressionParser::MAX_NESTING;
  const auto brackets = [](int depth) { return Repeat("(", depth) + "1" + Repeat(")", depth); };
  EXPECT_EQ(Eval(brackets(max)), 1);
  // Terms beside the nested group add no depth, so a formula already at the limit still parses: 1
  // + 1 * 2 = 3.
  EXPECT_EQ(Eval("1+" + brackets(max) + "*2"), 3);
  EXPECT_EQ(Eval(Repeat("max(1,", max) + "2" + Repeat(")", max)), 2);
  EXPECT_EQ(Eval(Repeat("1^", max) + "1"), 1);

  const std::string tooDeep = "Formula nested too deeply (more than 64 levels of brackets and powers)";
  // The last formula mixes both kinds: 32 brackets and 33 powers make 65 levels, although neither
  // kind alone passes the limit of 64.
  for (const std::string& formula : {brackets(max + 1), brackets(100000), Repeat("-(", 50000) + "1" + Repeat(")", 50000),
                                     Repeat("max(1,", 100000) + "2" + Repeat(")", 100000),
                                     Repeat("2^", max + 1) + "2", Repeat("2^", 100000) + "2",
                                     Repeat("(", max / 2) + Repeat("2^", max / 2 + 1) + "1" + Repeat(")", max / 2)}) {
    // Some of these formulas have hundreds of thousands of characters, so only the beginning goes
    // into the failure output.
    SCOPED_TRACE(formula.substr(0, 40));
    try {
      Eval(formula);
      ADD_FAILURE() << "parsed";
    } catch (const ParseException& e) {
      EXPECT_EQ(e.what(), tooDeep);
    }
  }
}

// Length must not be charged against the nesting limit. Every partial result is a whole number, or
// a power of two in the division case, so exact comparison holds even after 100000 terms.
TEST(ExpressionParserTest, LongFlatFormulasDoNotNest) {
  // Sums and products of many terms are one node each, however long.
  const int terms = 100000;
  EXPECT_EQ(Eval("1" + Repeat("+1", terms - 1)), terms);
  EXPECT_EQ(Eval("0" + Repeat("-1", terms)), -terms);
  EXPECT_EQ(Eval("1" + Repeat("*1", terms)), 1);
  EXPECT_EQ(Eval("1024" + Repeat("/2", 10)), 1);
  // Each group closes before the next one opens, so depth never passes one level despite 100001
  // groups.
  EXPECT_EQ(Eval(Repeat("(1)+", terms) + "(1)"), terms + 1);
}

// Division by zero and overflow are results here and not errors; a caller that needs a usable
// number has to check for it. Infinity then takes part as usual: 1/(1/0) is 0 and min(1/0,5) is 5.
TEST(ExpressionParserTest, NonFiniteArithmeticFollowsIeee) {
  const double inf = std::numeric_limits<double>::infinity();
  ExpressionParser parser;
  EXPECT_EQ(Eval("1/0"), inf);
  EXPECT_EQ(Eval("-1/0"), -inf);
  EXPECT_EQ(Eval("ln(0)"), -inf);
  EXPECT_EQ(Eval("1e308*10"), inf);
  EXPECT_EQ(Eval("1e309"), inf);  // literals out of range saturate
  EXPECT_EQ(Eval("1e999999999999"), inf);
  EXPECT_EQ(Eval(Repeat("9", 400)), inf);
  EXPECT_EQ(Eval("0." + Repeat("0", 400) + "1"), 0);
  // A zero mantissa stays 0 whatever the exponent, so a huge exponent alone must not saturate to
  // infinity.
  EXPECT_EQ(Eval("0e999999999999"), 0);
  EXPECT_EQ(Eval("1/(1/0)"), 0);
  EXPECT_EQ(Eval("min(1/0,5)"), 5);
  EXPECT_EQ(Eval("round(1e300)"), 1e300);
  EXPECT_EQ(Eval("round(1/0)"), inf);
  EXPECT_EQ(Eval("0^0"), 1);
  // NaN has to pass through min and max whichever argument holds it; a plain less-than comparison
  // would drop it in one of the two orders. The cube root of -8 is NaN too, because 1/3 isn't
  // exact and a negative base has no real result for a fractional exponent.
  for (const char* formula : {"0/0", "sqrt(-1)", "asin(2)", "(-8)^(1/3)", "1/0-1/0", "min(0/0,1)", "max(1,0/0)",
                              "round(0/0)", "abs(0/0)"}) {
    EXPECT_TRUE(std::isnan(Eval(formula))) << formula;
  }
}

// Without arguments the draw lies in [0,1), with one in [0,n) and with two in [a,b). A third
// argument makes the call behave like the one without arguments, so rnd(5,7,9) stays below 1.
TEST(ExpressionParserTest, RandomDrawsStayInTheirRanges) {
  ExpressionParser parser(7);
  Expression unit = parser.EvaluateExpression("rnd()");
  Expression scaled = parser.EvaluateExpression("rnd(10)");
  Expression range = parser.EvaluateExpression("rnd(5,7)");
  Expression many = parser.EvaluateExpression("rnd(5,7,9)");
  // Each bound starts at the opposite end of the range, so the first draw can replace both.
  double lowest = 1, highest = 0;
  for (int i = 0; i < 2000; ++i) {
    const double u = unit.Value();
    lowest = std::min(lowest, u);
    highest = std::max(highest, u);
    ASSERT_GE(u, 0);
    ASSERT_LT(u, 1);
    const double s = scaled.Value();
    ASSERT_GE(s, 0);
    ASSERT_LT(s, 10);
    const double r = range.Value();
    ASSERT_GE(r, 5);
    ASSERT_LT(r, 7);
    const double m = many.Value();
    ASSERT_GE(m, 0);
    ASSERT_LT(m, 1);
  }
  // Spread over the whole range, not stuck.
  EXPECT_LT(lowest, 0.01);
  EXPECT_GT(highest, 0.99);
}

TEST(ExpressionParserTest, EachParserHasItsOwnRepeatableGenerator) {
  ExpressionParser a(42), b(42), c(43);
  Expression fromA = a.EvaluateExpression("rnd()");
  Expression fromB = b.EvaluateExpression("rnd()");
  Expression fromC = c.EvaluateExpression("rnd()");
  std::vector<double> drawsA, drawsB, drawsC;
  for (int i = 0; i < 5; ++i) {
    drawsA.push_back(fromA.Value());
    drawsB.push_back(fromB.Value());
    drawsC.push_back(fromC.Value());
  }
  EXPECT_EQ(drawsA, drawsB);
  EXPECT_NE(drawsA, drawsC);

  // Re-seeding restarts expressions already made; draws of one parser's expressions interleave.
  a.SetRandomSeed(42);
  Expression second = a.EvaluateExpression("rnd(1)");
  // Both expressions draw from the one generator of their parser, so the first takes draw 0 and
  // the second draw 1. A bound of 1 leaves the drawn value unscaled, which makes it comparable
  // with rnd().
  EXPECT_EQ(fromA.Value(), drawsA[0]);
  EXPECT_EQ(second.Value(), drawsA[1]);
  // Parsers made without a seed must not share a sequence.
  EXPECT_NE(ExpressionParser().NextRandom(), ExpressionParser().NextRandom());
}

TEST(ExpressionParserTest, ExpressionsOutliveTheirParserAndItsLaterChanges) {
  // Declared outside the block so that the expressions are evaluated after their parser has been
  // destroyed.
  std::optional<Expression> random, constant, call;
  {
    ExpressionParser parser;
    parser.AddFunc("twice", [](std::span<const double> a) { return 2 * a[0]; }, 1, 1);
    random = parser.EvaluateExpression("rnd(3)");
    constant = parser.EvaluateExpression("PI");
    call = parser.EvaluateExpression("twice(4)");
    // Removal affects later parses only. The expressions made above keep the constant and the
    // function they were parsed with, so the call still gives 2 * 4 = 8.
    parser.RemoveConst("PI");
    parser.RemoveFunc("twice");
    EXPECT_THROW(parser.EvaluateExpression("twice(4)"), ParseException);
    // Once PI is gone, the name is an ordinary parameter.
    EXPECT_TRUE(parser.EvaluateExpression("PI").HasParameter("PI"));
  }
  const double r = random->Value();
  EXPECT_GE(r, 0);
  EXPECT_LT(r, 3);
  EXPECT_EQ(constant->Value(), PI);
  EXPECT_EQ(call->Value(), 8);
}

TEST(ExpressionParserTest, CustomFunctionsAndConstants) {
  ExpressionParser parser;
  // With no counts given, any number of arguments is accepted, including none; the twelve below
  // add up to 78.
  parser.AddFunc("sum", [](std::span<const double> a) {
    double total = 0;
    for (double v : a) total += v;
    return total;
  });
  int asked = 0;
  // The lambda refers to the local counter, so that variable must outlive each evaluation of an
  // expression using the constant.
  parser.AddConst("COUNTER", [&asked] { return ++asked; });
  parser.AddFunc("max", [](std::span<const double> a) { return a[0] + a[1] + a[2]; }, 3, 3);  // replaces

  EXPECT_EQ(parser.EvaluateExpression("sum()").Value(), 0);
  EXPECT_EQ(parser.EvaluateExpression("sum(1,2,3,4,5,6,7,8,9,10,11,12)").Value(), 78);  // more than fit inline
  EXPECT_EQ(parser.EvaluateExpression("max(1,2,3)").Value(), 6);
  // The replacement brings its own argument count, so the two-argument form that was built in is
  // now refused.
  EXPECT_THROW(parser.EvaluateExpression("max(1,2)"), ParseException);

  Expression counter = parser.EvaluateExpression("COUNTER*10");
  // A first result of 10 shows that parsing alone didn't call the function: the first evaluation
  // raises the count to 1, the second to 2.
  EXPECT_EQ(counter.Value(), 10);
  EXPECT_EQ(counter.Value(), 20);  // asked at every evaluation
  EXPECT_FALSE(counter.HasParameter("COUNTER"));

  EXPECT_TRUE(parser.HasFunc("sqrt"));
  parser.RemoveFunc("sqrt");
  EXPECT_FALSE(parser.HasFunc("sqrt"));
  // A bare function name is a parse error only while the function is registered; afterwards it is
  // an ordinary parameter.
  EXPECT_TRUE(parser.EvaluateExpression("sqrt").HasParameter("sqrt"));
  parser.RemoveFunc("nothing");  // unknown names are ignored
  parser.RemoveConst("nothing");

  testsupport::LogCapture log;
  // An empty name or a null function is logged and not registered, so NONE still parses as a
  // parameter.
  parser.AddFunc("", [](std::span<const double>) { return 1.0; });
  parser.AddConst("NONE", nullptr);
  EXPECT_TRUE(log.Contains("ExpressionParser: AddFunc needs a name and a function"));
  EXPECT_TRUE(log.Contains("ExpressionParser: AddConst needs a name and a function: NONE"));
  EXPECT_TRUE(parser.EvaluateExpression("NONE").HasParameter("NONE"));
}

}  // namespace formulatest
