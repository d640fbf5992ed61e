#pragma once

namespace core {

// A node of a parsed reward formula. Evaluating walks the tree; nodes never change while a value
// is computed, apart from the random generator behind "rnd".
class IValue {
 public:
  virtual ~IValue() = default;
  virtual double Value() const = 0;

 protected:
  IValue() = default;
  IValue(const IValue&) = default;
  IValue& operator=(const IValue&) = default;
};

}  // namespace core
