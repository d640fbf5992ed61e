#pragma once
#include "core/ui/SimpleListItem.h"

namespace core {

// A UserItemData as its icon ("Icon") and amount ("Count").
class UserItemDataRenderer : public SimpleListItem {
 public:
  void UpdateInternal() override;
};

}  // namespace core
