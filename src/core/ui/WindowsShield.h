#pragma once
#include "core/ui/BaseWindow.h"

namespace core {

// The dimming layer behind the topmost window that wants it; made once by UiManager and never
// part of the stack.
class WindowsShield : public BaseWindow {
 public:
  static Template GetTemplate() { return GetLinkFromTemplateName(PathOf("WindowsShield")); }
  void Init() override {}
};

}  // namespace core
