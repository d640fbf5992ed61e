#pragma once
#include "core/ui/SimpleListItem.h"
#include "engine/object/Event.h"

namespace core {
class ResourceStaticData;
}

namespace game {

// One cell of the shop: an item of a category, locked or owned, selected when active.
class ShopItem : public core::SimpleListItem {
 public:
  void UpdateInternal() override;
  void OnClick();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken _click = 0, _godChanged = 0;
};

}  // namespace game
