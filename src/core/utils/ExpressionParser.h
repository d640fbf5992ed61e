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

namespace core {

class IValue;

// Parses designer formulas such as "max(2,10-TRIES)" into an `Expression`.
//
// Grammar, lowest precedence first: "+" (parts that are empty are skipped, so "+3" is 3), "-"
// (every part after the first is negated; a leading "-" negates), "*", "/", "^" (groups to the
// right); brackets override. Numbers are plain decimals ("2", "0.5", "1e3"). A name made of
// letters and "§"/"$" is a parameter; "PI" and "e" are constants; a function is called as
// name(arguments, ...). Names are case-sensitive. A minus straight after another operator
// ("2*-3") leaves an empty operand and is an error; write "2*(-3)".
//
// Malformed text throws ParseException. Besides the classic messages ("Bracket not closed!",
// "Can't parse substitude token", "Reached unexpected end within the parsing tree") it names wrong
// argument counts, unknown functions, comma lists outside a call and too deep nesting.
class ExpressionParser {
 public:
  class ParseException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  using Function = std::function<double(std::span<const double>)>;
  using Constant = std::function<double()>;

  // Brackets plus right-grouped powers; keeps the parser and evaluator off deep recursion.
  static constexpr int MAX_NESTING = 64;
  static constexpr int ANY_COUNT = -1;

  // Each parser has its own generator for "rnd", seeded differently per parser but the same way
  // in every run of the program.
  ExpressionParser();
  explicit ExpressionParser(std::uint64_t randomSeed);
  ~ExpressionParser();
  ExpressionParser(const ExpressionParser&) = delete;
  ExpressionParser& operator=(const ExpressionParser&) = delete;

  // Throws ParseException.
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
  };

  void AddBuiltIns();
  Range Trim(Range r) const;
  const IValue* ParseValue(Range r, int nesting);
  void ParseArguments(Range inner, int nesting, bool allowEmpty, std::vector<const IValue*>& out);
  const IValue* ParseLeaf(Range r, int nesting);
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
