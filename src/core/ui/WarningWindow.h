#pragma once
#include "core/ui/BaseInfoWindow.h"

namespace core {

// A notice with an OK button (the chests' maintenance warning).
class WarningWindow : public BaseInfoWindow {
 public:
  static Template GetTemplate() { return GetLinkFromTemplateName(PathOf("WarningWindow")); }
};

}  // namespace core
