#pragma once
#include <string>
#include <utility>

#include "core/utils/Number.h"

namespace core {

// A named input of a formula ("TRIES", "GOODS"). Every mention of the name in one expression is
// this same node, so setting it once feeds all of them. Reads 0 until set, and keeps the last
// value set until it is set again.
class Parameter : public Number {
 public:
  explicit Parameter(std::string name) : Number(0.0), Name(std::move(name)) {}

  void SetValue(double value) { m_Value = value; }

  const std::string Name;
};

}  // namespace core
