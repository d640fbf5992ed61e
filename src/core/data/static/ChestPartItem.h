#pragma once
#include <string>

#include "core/data/static/ItemData.h"

namespace core {

// One part of a reward bundle. "0" or "" is a constant part (always given); "1" is a random part
// of the fixed weight 1; any other formula is a random part weighed by the formula's value.
class ChestPartItem : public ItemData {
 public:
  std::string WeightFormula = "0";

  bool IsConstantReward() const { return WeightFormula == "0" || WeightFormula.empty(); }
  bool IsConstantWeight() const { return WeightFormula == "1"; }
  // "50", or "10-20" for a range.
  std::string StringAmount() const {
    if (MinAmount == MaxAmount) return std::to_string(MinAmount);
    return std::to_string(MinAmount) + "-" + std::to_string(MaxAmount);
  }
};

}  // namespace core
