#pragma once
#include <utility>
#include <vector>

#include "core/utils/IValue.h"

namespace core {

// Product of any number of factors (1 when there are none). Children are not owned.
class OperationProduct : public IValue {
 public:
  explicit OperationProduct(std::vector<const IValue*> values) : m_Values(std::move(values)) {}

  double Value() const override {
    double product = 1.0;
    for (const IValue* v : m_Values) product *= v->Value();
    return product;
  }

  const std::vector<const IValue*>& Values() const { return m_Values; }

 private:
  std::vector<const IValue*> m_Values;
};

}  // namespace core
