#pragma once
#include <memory>

#include "core/ui/BaseWindow.h"
#include "engine/object/Event.h"

namespace core {
class ChestStaticData;
}

namespace game {

// The end of a match: win or loss banner, the finishing table, and the offer to take the
// player's reward again ExtraRatingRewardCount times for an advertisement.
class ResultWindow : public core::BaseWindow {
 public:
  static constexpr const char* REWARDED_PLACEMENT = "result_window";

  static Template GetTemplate() { return GetLinkFromTemplateName(PathOf("ResultWindow")); }

  bool GetNeedUpdateShield() const override { return false; }
  void Init() override;
  void Destroy() override;

  std::shared_ptr<core::ChestStaticData> GetReward() const;
  int GetExtraCount() const;

  void OnRewardedButtonClick();
  void OnRewardedShown();
  void OnRewardedFailed();
  void OnNextLevelButtonClick();

 private:
  void DropRewardedHandlers();

  engine::EventToken _rewardedShown = 0;
  engine::EventToken _rewardedFailed = 0;
};

}  // namespace game
