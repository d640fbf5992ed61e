#pragma once
#include "core/ui/BaseInfoWindow.h"

namespace core {

// The privacy consent window that PrivacyManager::Check() opens. Accepting records consent and
// closes it; leaving quits the game. The localization parameters "privacy_policy_link" and
// "terms_of_service_link" let its texts show the two documents' addresses.
class GDPRWindow : public BaseInfoWindow {
 public:
  static Template GetTemplate() { return GetLinkFromTemplateName(PathOf("GDPRWindow")); }

  // Instead of the info window's title, description and yes/no wiring.
  void Init() override;
  void Destroy() override {}

  void OnPrivacyPolicyButtonClick();
  void OnTermsOfServiceButtonClick();
  void OnExitButtonClick();
  void OnAcceptButtonClick();
};

}  // namespace core
