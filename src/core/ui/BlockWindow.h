#pragma once
#include "core/ui/BaseInfoWindow.h"

namespace core {

// Shown while the player has to wait for something.
class BlockWindow : public BaseInfoWindow {
 public:
  static Template GetTemplate() { return GetLinkFromTemplateName(PathOf("BlockWindow")); }
};

}  // namespace core
