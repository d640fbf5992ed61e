#pragma once
#include "core/utils/IValue.h"

namespace core {

// −value; a subtrahend of a difference.
class OperationNegate : public IValue {
 public:
  explicit OperationNegate(const IValue* value) : m_Value(value) {}

  double Value() const override { return -m_Value->Value(); }

 private:
  const IValue* m_Value;
};

}  // namespace core
