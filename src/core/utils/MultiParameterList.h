#pragma once
#include <utility>
#include <vector>

#include "core/utils/IValue.h"

namespace core {

// The comma-separated arguments of a function call, as the parser collects them. The call node
// takes the entries; a list never becomes a node of its own, since as a value it would have to
// drop all but one entry. Read as a value anyway, it gives its first entry (0 when empty).
class MultiParameterList : public IValue {
 public:
  explicit MultiParameterList(std::vector<const IValue*> values) : m_Values(std::move(values)) {}

  double Value() const override { return m_Values.empty() ? 0.0 : m_Values.front()->Value(); }

  const std::vector<const IValue*>& Values() const { return m_Values; }

 private:
  std::vector<const IValue*> m_Values;
};

}  // namespace core
