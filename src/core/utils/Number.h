#pragma once
#include "core/utils/IValue.h"

namespace core {

// A literal number of a formula.
class Number : public IValue {
 public:
  explicit Number(double value) : m_Value(value) {}

  double Value() const final { return m_Value; }

 protected:
  double m_Value;
};

}  // namespace core
