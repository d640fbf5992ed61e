/*
 * Remembers whether the keyboard was asked for and, in browser builds, tells the page to show or
 * hide it.
 */
#include "engine/platform/TouchKeyboard.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserPage.h"
#endif

namespace engine {

void TouchKeyboard::Open() {
  _open = true;
#ifdef __EMSCRIPTEN__
  BrowserPage::ShowKeyboard(true);
#endif
}

void TouchKeyboard::Close() {
  _open = false;
#ifdef __EMSCRIPTEN__
  BrowserPage::ShowKeyboard(false);
#endif
}

}  // namespace engine
