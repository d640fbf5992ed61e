/*
 * Owns the nodes of a parsed formula and finds its parameters by name. The map and the tree point
 * into nodes held by unique_ptr, so moving the containers keeps those addresses valid.
 */
#include "core/utils/Expression.h"

namespace core {

Expression::Expression() = default;
Expression::~Expression() = default;

Expression::Expression(Expression&& other) noexcept
    : _nodes(std::move(other._nodes)),
      m_Parameters(std::move(other.m_Parameters)),
      m_ExpressionTree(std::exchange(other.m_ExpressionTree, nullptr)) {
  other._nodes.clear();
  // A moved-from map may keep its entries, which would point at nodes this object now owns.
  other.m_Parameters.clear();
}

Expression& Expression::operator=(Expression&& other) noexcept {
  if (this != &other) {
    // Destroys the nodes held so far, so parameter pointers taken earlier from this expression
    // become invalid.
    _nodes = std::move(other._nodes);
    m_Parameters = std::move(other.m_Parameters);
    m_ExpressionTree = std::exchange(other.m_ExpressionTree, nullptr);
    other._nodes.clear();
    other.m_Parameters.clear();
  }
  return *this;
}

Parameter* Expression::FindParameter(std::string_view name) const {
  auto it = m_Parameters.find(name);
  return it == m_Parameters.end() ? nullptr : it->second;
}

Parameter& Expression::GetParameter(std::string_view name) const {
  if (Parameter* p = FindParameter(name)) return *p;
  throw ParameterException("Parameter not found: " + std::string(name));
}

Parameter* Expression::GetOrAddParameter(std::string_view name) {
  if (Parameter* p = FindParameter(name)) return p;
  Parameter* p = Add<Parameter>(std::string(name));
  m_Parameters.emplace(p->Name, p);
  return p;
}

}  // namespace core
