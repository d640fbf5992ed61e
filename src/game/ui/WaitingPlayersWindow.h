#pragma once
#include "core/ui/BaseWindow.h"

namespace game {

// Shown while the bots join the match.
class WaitingPlayersWindow : public core::BaseWindow {
 public:
  static Template GetTemplate() { return GetLinkFromTemplateName(PathOf("WaitingPlayersWindow")); }
  bool GetNeedUpdateShield() const override { return false; }
};

}  // namespace game
