#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/utils/IValue.h"

namespace core {

// A call of a named function (or a constant, which is a call without parameters). The node keeps
// its own copy of the function, so removing the name from the parser later does not affect trees
// already parsed.
class CustomFunction : public IValue {
 public:
  using Delegate = std::function<double(std::span<const double>)>;

  CustomFunction(std::string name, Delegate function, std::vector<const IValue*> params)
      : m_Name(std::move(name)), m_Delegate(std::move(function)), m_Params(std::move(params)) {
    if (m_Params.size() > INLINE_ARGUMENTS) _scratch.resize(m_Params.size());
  }

  double Value() const override {
    const std::size_t count = m_Params.size();
    if (count <= INLINE_ARGUMENTS) {
      // Common case: arguments on the stack, nothing allocated per evaluation.
      std::array<double, INLINE_ARGUMENTS> args{};
      for (std::size_t i = 0; i < count; ++i) args[i] = m_Params[i]->Value();
      return m_Delegate(std::span<const double>(args.data(), count));
    }
    // A node appears once in its tree, so its own buffer cannot be in use by an outer call.
    for (std::size_t i = 0; i < count; ++i) _scratch[i] = m_Params[i]->Value();
    return m_Delegate(std::span<const double>(_scratch.data(), count));
  }

  const std::string& Name() const { return m_Name; }
  const std::vector<const IValue*>& Params() const { return m_Params; }

 private:
  static constexpr std::size_t INLINE_ARGUMENTS = 8;

  std::string m_Name;
  Delegate m_Delegate;
  std::vector<const IValue*> m_Params;
  mutable std::vector<double> _scratch;
};

}  // namespace core
