#pragma once
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/utils/IValue.h"
#include "core/utils/Parameter.h"

namespace core {

class ExpressionParser;

// A parsed formula (made by ExpressionParser::EvaluateExpression): the tree of value nodes and its
// named parameters. Parse once, then set the parameters and read `Value()` as often as needed;
// evaluation allocates nothing. Parameters read 0 until set and keep a value until set again.
//
//   if (expression.HasParameter("TRIES")) expression.SetParameter("TRIES", tries);
//   const std::optional<double> weight = expression.FiniteValue();
//
// For repeated evaluation keep the `Parameter*` from `FindParameter`: it stays valid for the
// life of the expression, also when the expression is moved. Hold an expression in a
// std::optional or a smart pointer where it is created lazily.
//
// Move-only. Main thread only (a parameter is shared state, and so is the generator of "rnd").
class Expression : public IValue {
 public:
  class ParameterException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  using ParameterMap = std::map<std::string, Parameter*, std::less<>>;

  Expression(Expression&& other) noexcept;
  Expression& operator=(Expression&& other) noexcept;
  Expression(const Expression&) = delete;
  Expression& operator=(const Expression&) = delete;
  ~Expression() override;

  // IEEE arithmetic: may be ±inf or NaN ("1/TRIES" at TRIES = 0).
  double Value() const override { return m_ExpressionTree ? m_ExpressionTree->Value() : 0.0; }
  // The value when it is a finite number, else none. A weight of +inf or NaN would break a
  // weighted draw (a total of inf picks nothing), so weights are read through this.
  std::optional<double> FiniteValue() const {
    const double value = Value();
    if (!std::isfinite(value)) return std::nullopt;
    return value;
  }

  // Every name the formula mentions as a parameter, whether set or not.
  const ParameterMap& Parameters() const { return m_Parameters; }
  bool HasParameter(std::string_view name) const { return FindParameter(name) != nullptr; }
  // None when the formula does not mention `name` (names are case-sensitive).
  Parameter* FindParameter(std::string_view name) const;

  // These throw ParameterException when the formula does not mention `name`.
  Parameter& GetParameter(std::string_view name) const;
  void SetParameter(std::string_view name, double value) const { GetParameter(name).SetValue(value); }
  double GetParameterValue(std::string_view name) const { return GetParameter(name).Value(); }

  // The root node; none only in a moved-from expression (whose value reads 0).
  const IValue* ExpressionTree() const { return m_ExpressionTree; }

 private:
  friend class ExpressionParser;
  Expression();

  template <class T, class... Args>
  T* Add(Args&&... args) {
    auto node = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = node.get();
    _nodes.push_back(std::move(node));
    return raw;
  }
  // The one node of `name`, created with value 0 on its first mention.
  Parameter* GetOrAddParameter(std::string_view name);

  std::vector<std::unique_ptr<IValue>> _nodes;  // owns every node of the tree
  ParameterMap m_Parameters;
  const IValue* m_ExpressionTree = nullptr;
};

}  // namespace core
