#pragma once
#include "core/ui/BaseWindow.h"

namespace game {

// The count-down banner; it closes itself after LIFETIME seconds of game time.
class StartWindow : public core::BaseWindow {
 public:
  static constexpr double LIFETIME = 4;
  static Template GetTemplate() { return GetLinkFromTemplateName(PathOf("StartWindow")); }
  bool GetNeedUpdateShield() const override { return false; }
  void Init() override {
    Invoke("Close", LIFETIME, [this] { Close(); });
  }
};

}  // namespace game
