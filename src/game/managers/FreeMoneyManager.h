#pragma once
#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"

namespace game {

// The shop's free coins: ShopData.FreeMoneyChest for one rewarded ad.
class FreeMoneyManager : public engine::Component, public core::IBaseManager {
 public:
  static constexpr const char* PLACEMENT = "shop";

  // The amount the shop shows: MinAmount of the bundle's first part; 0 without a bundle.
  int GetFreeMoneyAmount() const;
  // A rewarded offer of its own: an earlier offer still armed ends first.
  void GetFreeMoney();

 private:
  void OnRewardedShown();
};

}  // namespace game
