#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/Expression.h"
#include "core/utils/MultiParameterList.h"

namespace core {

class IValue;

// Parses designer formulas such as "max(2,10-TRIES)" into an `Expression`.
//
//   ExpressionParser parser;
//   Expression weight = parser.EvaluateExpression("max(2,10-TRIES)");   // throws ParseException
//   if (Parameter* tries = weight.FindParameter("TRIES")) tries->SetValue(3);
//   double w = weight.Value();                                           // 7
//
// Grammar. The text is split at the operator of lowest precedence found outside brackets, so the
// usual precedence results; brackets override it. Lowest first:
//   ","  only directly inside the brackets of a call: the call's arguments
//   "+"  empty parts are skipped ("+3" is 3, "2+" is 2); "+" alone is an error
//   "-"  every part after the first is negated; an empty first part makes a leading "-" a negation
//        ("-2^2" is -4). An empty later part is an error, so "2*-3", "2^-1" and "1e-3" are errors:
//        write "2*(-3)", "2^(-1)", "0.001"
//   "*"  an empty factor is an error
//   "/"  the first part times the reciprocals of the others ("8/2/2" is 2)
//   "^"  groups to the right ("2^3^2" is 512)
// Leaves: "(...)"; a call name(arguments) of a registered function; a constant ("PI", "e"); a
// plain decimal ("2", "0.5", ".5", "1e3"; no sign, no hex, no "inf"/"nan", "." whatever the
// locale; out of range saturates to infinity or 0); otherwise a parameter: a name of letters A-Z
// in either case, "$" and "§" only (no digits, no underscore, no space) that is not a constant or
// function. Names are case-sensitive: "tries" and "TRIES" are two parameters.
//
// Built-in functions (exact argument counts; a wrong count is a parse error): sqrt, abs, ln, floor,
// ceiling, round (halves to even), sin, cos, tan, asin, acos, atan (radians) of one argument;
// atan2(y, x), min(a, b), max(a, b) (NaN when either is NaN). rnd takes any count: rnd() in [0, 1),
// rnd(x) in x * [0, 1), rnd(a, b) in a + (b - a) * [0, 1), three or more give [0, 1).
//
// Errors. Malformed text throws ParseException. what() is one of "Bracket not closed!", "Can't
// parse substitude token" (text that looks like an internal bracket token, "&0;"), "Reached
// unexpected end within the parsing tree" (an empty operand or text that is nothing of the above),
// or a message naming a wrong argument count, an unknown function, a comma list outside a call, or
// too deep nesting. Position() is the byte offset of the offending piece in the formula.
// Text around a group is never dropped: "2(3)", "(2)(3)", "foo(2)" for an unknown foo are errors.
//
// Arithmetic follows IEEE doubles: "1/0" is +inf, "0/0" and "sqrt(-1)" are NaN. Callers that
// use a value as a weight should read Expression::FiniteValue().
//
// Exceptions stay inside the data layer: callers catch ParseException (or use
// TryEvaluateExpression) and report a data error. Evaluating never throws (unless a function
// added with AddFunc does).
// Main thread only; a parser parses one formula at a time.
class ExpressionParser {
 public:
  class ParseException : public std::runtime_error {
   public:
    static constexpr std::size_t NO_POSITION = static_cast<std::size_t>(-1);

    explicit ParseException(const std::string& message, std::size_t position = NO_POSITION)
        : std::runtime_error(message), _position(position) {}

    // Byte offset into the formula where the problem was found; NO_POSITION when not known.
    std::size_t Position() const { return _position; }

   private:
    std::size_t _position;
  };

  using Function = std::function<double(std::span<const double>)>;
  using Constant = std::function<double()>;

  // Levels of brackets plus right-grouped powers. Designer formulas use a handful; the limit keeps
  // parsing and evaluation off deep recursion for any input.
  static constexpr int MAX_NESTING = 64;
  static constexpr int ANY_COUNT = -1;

  // Each parser has its own generator for "rnd", seeded differently per parser but the same way
  // in every run of the program.
  ExpressionParser();
  explicit ExpressionParser(std::uint64_t randomSeed);
  ~ExpressionParser();
  ExpressionParser(const ExpressionParser&) = delete;
  ExpressionParser& operator=(const ExpressionParser&) = delete;

  // Parses `formula` into a new expression (parameters at 0). Throws ParseException. The result
  // does not depend on the parser afterwards: it may outlive it, and later AddFunc/RemoveFunc
  // calls do not change it.
  Expression EvaluateExpression(std::string_view formula);
  // The same without throwing: none on error, with the message in `error` when given.
  std::optional<Expression> TryEvaluateExpression(std::string_view formula, std::string* error = nullptr);

  // Registers (or replaces) a function. A call with fewer than `minArguments` or more than
  // `maxArguments` (ANY_COUNT: no limit) arguments is a parse error; the function sees exactly
  // the arguments written.
  void AddFunc(std::string name, Function function, int minArguments = 0, int maxArguments = ANY_COUNT);
  // A constant is asked for its value at every evaluation.
  void AddConst(std::string name, Constant constant);
  void RemoveFunc(std::string_view name);
  void RemoveConst(std::string_view name);
  bool HasFunc(std::string_view name) const;
  bool HasConst(std::string_view name) const;

  // Restarts the generator behind "rnd", also for expressions this parser already made.
  void SetRandomSeed(std::uint64_t seed);
  // The generator's next draw in [0, 1), as "rnd()" gives it.
  double NextRandom();

 private:
  struct FunctionEntry {
    Function function;
    int minArguments;
    int maxArguments;
  };
  struct RandomState;
  struct Range {
    std::size_t begin;
    std::size_t end;
    bool Empty() const { return begin == end; }
  };

  void AddBuiltIns();
  void MatchBrackets();
  Range Trim(Range r) const;
  const IValue* ParseValue(Range r, int nesting);
  const IValue* ParseSum(Range r, int nesting);
  const IValue* ParseDifference(Range r, int nesting);
  const IValue* ParseProduct(Range r, int nesting);
  const IValue* ParseQuotient(Range r, int nesting);
  const IValue* ParsePower(Range r, int nesting);
  const IValue* ParseLeaf(Range r, int nesting);
  const IValue* ParseCall(Range r, std::string_view name, Range inner, int nesting);
  MultiParameterList ParseArguments(Range inner, int nesting);
  const IValue* ParseName(Range r);
  void SplitAt(Range r, char op, std::vector<Range>& parts) const;

  std::map<std::string, Constant, std::less<>> m_Consts;
  std::map<std::string, FunctionEntry, std::less<>> m_Funcs;
  std::shared_ptr<RandomState> _random;  // shared with the "rnd" nodes of parsed trees

  // State of the formula being parsed; cleared when parsing ends.
  Expression* m_Context = nullptr;
  std::string_view _text;
  std::vector<std::size_t> _closing;  // for each "(", the index of its ")"
};

}  // namespace core
