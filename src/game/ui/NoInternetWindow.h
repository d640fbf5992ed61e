#pragma once
#include "core/ui/BaseWindow.h"

namespace game {

// A match cannot start offline: OK brings the main menu back beneath and closes.
class NoInternetWindow : public core::BaseWindow {
 public:
  static Template GetTemplate() { return GetLinkFromTemplateName(PathOf("NoInternetWindow")); }
  void Init() override;
  void OnCloseButtonClick();
};

}  // namespace game
