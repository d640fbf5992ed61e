#pragma once
#include <utility>
#include <vector>

#include "core/utils/IValue.h"

namespace core {

// Sum of any number of terms (0 when there are none). Children are not owned.
class OperationSum : public IValue {
 public:
  explicit OperationSum(std::vector<const IValue*> values) : m_Values(std::move(values)) {}

  double Value() const override {
    double sum = 0.0;
    for (const IValue* v : m_Values) sum += v->Value();
    return sum;
  }

  const std::vector<const IValue*>& Values() const { return m_Values; }

 private:
  std::vector<const IValue*> m_Values;
};

}  // namespace core
