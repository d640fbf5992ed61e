#pragma once
#include "core/ui/BaseWindow.h"

namespace game {

// A movement hint; nothing opens it yet.
class TutorialWindow : public core::BaseWindow {
 public:
  static Template GetTemplate() { return GetLinkFromTemplateName(PathOf("TutorialWindow")); }
  bool GetNeedUpdateShield() const override { return false; }
};

}  // namespace game
