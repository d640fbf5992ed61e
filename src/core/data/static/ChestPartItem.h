#pragma once
#include <memory>
#include <string>

#include "core/data/static/ItemData.h"

namespace core {

class Expression;
class ExpressionParser;

// One part of a reward bundle. "0" or "" is a constant part (always given); "1" is a random part
// of the fixed weight 1; any other formula is a random part weighed by the formula's value.
class ChestPartItem : public ItemData {
 public:
  ChestPartItem();
  ~ChestPartItem();
  // A copy parses its own formula: a parsed tree holds the parameter values of its last use.
  ChestPartItem(const ChestPartItem& other);
  ChestPartItem& operator=(const ChestPartItem& other);
  ChestPartItem(ChestPartItem&& other) noexcept;
  ChestPartItem& operator=(ChestPartItem&& other) noexcept;

  std::string WeightFormula = "0";

  bool IsConstantReward() const { return WeightFormula == "0" || WeightFormula.empty(); }
  bool IsConstantWeight() const { return WeightFormula == "1"; }
  // "50", or "10-20" for a range.
  std::string StringAmount() const {
    if (MinAmount == MaxAmount) return std::to_string(MinAmount);
    return std::to_string(MinAmount) + "-" + std::to_string(MaxAmount);
  }

  // WeightFormula parsed on first use and kept; parsed again only when the text was changed.
  // Malformed text throws ExpressionParser::ParseException, on this and every later call.
  const Expression& GetExpression() const;

 private:
  void ResetExpression() const;

  mutable std::unique_ptr<ExpressionParser> _expressionParser;
  mutable std::unique_ptr<Expression> _expression;
  mutable std::string _parsedFormula;
  mutable std::string _parseError;  // the message of a failed parse of _parsedFormula
  mutable bool _parsed = false;
};

}  // namespace core
