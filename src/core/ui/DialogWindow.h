/*
 * Gives the yes/no info window a template of its own, "DialogWindow".
 */
#pragma once
#include "core/ui/BaseInfoWindow.h"

namespace core {

class DialogWindow : public BaseInfoWindow {
 public:
  static Template GetTemplate() { return GetLinkFromTemplateName(PathOf("DialogWindow")); }
};

}  // namespace core
