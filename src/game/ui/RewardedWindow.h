#pragma once
#include "core/ui/BaseWindow.h"

namespace game {

// Shown while a rewarded offer waits for an ad. Either button closes it, which the offer takes
// as the player giving up; once an ad is ready the offer closes it itself.
class RewardedWindow : public core::BaseWindow {
 public:
  static Template GetTemplate() { return GetLinkFromTemplateName(PathOf("RewardedWindow")); }
  void Init() override;
  void OnCancelButtonClick() { Close(); }
  void OnCloseButtonClick() { Close(); }
};

}  // namespace game
