#pragma once
#include <string>

#include "core/data/static/ChestPartItemType.h"

namespace core {

// A designer-authored item with an amount range. MaxAmount is exclusive in the draw, except that
// equal bounds give exactly that amount.
class ItemData {
 public:
  ChestPartItemType Type = ChestPartItemType::Resource;
  std::string Ident;
  int MinAmount = 1;
  int MaxAmount = 1;
};

}  // namespace core
