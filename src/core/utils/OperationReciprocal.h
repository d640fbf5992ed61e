#pragma once
#include "core/utils/IValue.h"

namespace core {

// 1 ÷ value; a divisor of a quotient. Division by zero follows IEEE arithmetic (±inf, NaN).
class OperationReciprocal : public IValue {
 public:
  explicit OperationReciprocal(const IValue* value) : m_Value(value) {}

  double Value() const override { return 1.0 / m_Value->Value(); }

 private:
  const IValue* m_Value;
};

}  // namespace core
