/*
 * Ties component names to the C++ classes behind them, and names the fields that can be set on
 * them.
 */
#include "core/ui/UiComponents.h"

#include "core/ui/BaseWindow.h"
#include "core/ui/BlockWindow.h"
#include "core/ui/DialogWindow.h"
#include "core/ui/GDPRWindow.h"
#include "core/ui/GifImage.h"
#include "core/ui/SimpleList.h"
#include "core/ui/UserItemDataRenderer.h"
#include "core/ui/WarningWindow.h"
#include "core/ui/WindowsShield.h"
#include "engine/scene/ComponentRegistry.h"

namespace core {

// The names are the keys templates use, so changing a string here means changing those templates
// as well.
void RegisterUiComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  r.Register<BaseWindow>("BaseWindow");
  r.Register<WindowsShield>("WindowsShield");
  r.Register<BlockWindow>("BlockWindow");
  r.Register<DialogWindow>("DialogWindow");
  r.Register<WarningWindow>("WarningWindow");
  r.Register<GDPRWindow>("GDPRWindow");
  r.Register<GifImage>("GifImage").Field("FramesPerSecond", &GifImage::FramesPerSecond);
  // SimpleList creates no items without ListItemTemplate, while ListDelimiterTemplate may stay
  // unset.
  r.Register<SimpleList>("SimpleList")
      .Field("ListItemTemplate", &SimpleList::ListItemTemplate)
      .Field("ListDelimiterTemplate", &SimpleList::ListDelimiterTemplate);
  r.Register<UserItemDataRenderer>("UserItemDataRenderer");
}

}  // namespace core
