#pragma once
#include "core/ui/SimpleListItem.h"
#include "engine/object/Event.h"
#include "engine/tween/Tween.h"

namespace game {

// One row of the finishing table: place, name and the coins that place earns; the player's own
// row is green, pulses, and shows the multiplied reward once the extra was taken.
class PlaceItem : public core::SimpleListItem {
 public:
  static constexpr const char* GOD_NAME_COLOR = "#A9FF36";

  void UpdateInternal() override;
  void UpdateReward();
  void OnExtraRewardedChanged() { UpdateReward(); }

 protected:
  void OnDestroy() override;

 private:
  engine::EventToken _extraRewarded = 0;
  engine::EventToken _givenChanged = 0;
  bool _subscribed = false;
  engine::Tween _pulse;
};

}  // namespace game
