/*
 * Evaluates both child nodes on every read, with the edge cases of std::pow: 0 to the power 0
 * gives 1.
 */
#pragma once
#include <cmath>

#include "core/utils/IValue.h"

namespace core {

// value raised to power.
class OperationPower : public IValue {
 public:
  OperationPower(const IValue* value, const IValue* power) : m_Value(value), m_Power(power) {}

  double Value() const override { return std::pow(m_Value->Value(), m_Power->Value()); }

 private:
  const IValue* m_Value;
  const IValue* m_Power;
};

}  // namespace core
