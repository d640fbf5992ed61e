/*
 * Gives each kind of feedback a label and a pulse length in milliseconds, and sends them all
 * through one recorder. That counts the call, vibrates in the browser build, logs the label and
 * keeps it as the last call until the next one or a reset.
 */
#include "engine/sdk/HapticFeedback.h"

#include "engine/platform/Log.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserPage.h"
#endif

namespace engine {

void HapticFeedback::Notification(NotificationType type) {
  switch (type) {
    case NotificationType::Success: Record("notification success", 30); break;
    case NotificationType::Warning: Record("notification warning", 30); break;
    case NotificationType::Error: Record("notification error", 50); break;
  }
}

void HapticFeedback::Impact(ImpactStyle style) {
  switch (style) {
    case ImpactStyle::Light: Record("impact light", 10); break;
    case ImpactStyle::Medium: Record("impact medium", 20); break;
    case ImpactStyle::Heavy: Record("impact heavy", 40); break;
  }
}

void HapticFeedback::Selection() { Record("selection", 5); }

void HapticFeedback::ResetCalls() {
  _calls = 0;
  _lastCall.clear();
}

void HapticFeedback::Record(std::string call, int milliseconds) {
  ++_calls;
#ifdef __EMSCRIPTEN__
  BrowserPage::Vibrate(milliseconds);  // silently nothing where the browser has no vibration
#else
  static_cast<void>(milliseconds);
#endif
  Log::Debug("Haptics: " + call);
  // Moved only after the log line has read it; `call` must not be used below this.
  _lastCall = std::move(call);
}

}  // namespace engine
