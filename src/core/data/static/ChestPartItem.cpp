/*
 * Keeps a weight formula together with a lazily parsed form of it. The cache is mutable and filled
 * inside a const getter, so concurrent first calls on one part need outside locking.
 */
#include "core/data/static/ChestPartItem.h"

#include <utility>

#include "core/utils/Expression.h"
#include "core/utils/ExpressionParser.h"

namespace core {

ChestPartItem::ChestPartItem() = default;
ChestPartItem::~ChestPartItem() = default;

ChestPartItem::ChestPartItem(const ChestPartItem& other) : ItemData(other), WeightFormula(other.WeightFormula) {}

ChestPartItem& ChestPartItem::operator=(const ChestPartItem& other) {
  if (this == &other) return *this;
  ItemData::operator=(other);
  WeightFormula = other.WeightFormula;
  // Drops the tree of the old text; the next GetExpression parses the copied formula.
  ResetExpression();
  return *this;
}

ChestPartItem::ChestPartItem(ChestPartItem&& other) noexcept = default;
ChestPartItem& ChestPartItem::operator=(ChestPartItem&& other) noexcept = default;

void ChestPartItem::ResetExpression() const {
  _expressionParser.reset();
  _expression.reset();
  _parsedFormula.clear();
  _parseError.clear();
  _parsed = false;
}

const Expression& ChestPartItem::GetExpression() const {
  // WeightFormula is a public field, so an edit can only be noticed by comparing it with the text
  // last parsed.
  if (!_parsed || _parsedFormula != WeightFormula) {
    ResetExpression();
    // Set before parsing, so that a failure is remembered too: later calls with the same text skip
    // the parser and throw the stored message again.
    _parsed = true;
    _parsedFormula = WeightFormula;
    _expressionParser = std::make_unique<ExpressionParser>();
    std::string error;
    if (std::optional<Expression> parsed = _expressionParser->TryEvaluateExpression(WeightFormula, &error))
      _expression = std::make_unique<Expression>(std::move(*parsed));
    else
      _parseError = std::move(error);
  }
  if (!_expression) throw ExpressionParser::ParseException(_parseError);
  return *_expression;
}

}  // namespace core
