/*
 * Turns each haptic request into a short fixed text, which Record counts, logs and keeps as the
 * last call. The supported flag is not consulted, so calls count even while it is false.
 */
#include "engine/sdk/HapticFeedback.h"

#include "engine/platform/Log.h"

namespace engine {

void HapticFeedback::Notification(NotificationType type) {
  switch (type) {
    case NotificationType::Success: Record("notification success"); break;
    case NotificationType::Warning: Record("notification warning"); break;
    case NotificationType::Error: Record("notification error"); break;
  }
}

void HapticFeedback::Impact(ImpactStyle style) {
  switch (style) {
    case ImpactStyle::Light: Record("impact light"); break;
    case ImpactStyle::Medium: Record("impact medium"); break;
    case ImpactStyle::Heavy: Record("impact heavy"); break;
  }
}

void HapticFeedback::Selection() { Record("selection"); }

void HapticFeedback::ResetCalls() {
  _calls = 0;
  _lastCall.clear();
}

void HapticFeedback::Record(std::string call) {
  ++_calls;
  // The log line has to be built before the next statement moves from `call`.
  Log::Debug("Haptics: " + call);
  _lastCall = std::move(call);
}

}  // namespace engine
