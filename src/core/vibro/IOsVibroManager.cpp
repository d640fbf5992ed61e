/*
 * Translates each VibroType into one plugin call of the notification, impact or selection family,
 * and does nothing when the plugin reports no haptics.
 */
#include "core/vibro/IOsVibroManager.h"

#include "engine/sdk/HapticFeedback.h"

namespace core {

void IOsVibroManager::Vibrate(VibroType type) {
  using engine::HapticFeedback;
  if (!HapticFeedback::IsSupported()) return;
  // With no default case, a compiler that checks enum switches can point out a newly added kind
  // that is not handled here. A value outside the enum matches no case and plays nothing.
  switch (type) {
    case VibroType::NotificationSuccess: HapticFeedback::Notification(HapticFeedback::NotificationType::Success); break;
    case VibroType::NotificationWarning: HapticFeedback::Notification(HapticFeedback::NotificationType::Warning); break;
    case VibroType::NotificationError: HapticFeedback::Notification(HapticFeedback::NotificationType::Error); break;
    case VibroType::ImpactLight: HapticFeedback::Impact(HapticFeedback::ImpactStyle::Light); break;
    case VibroType::ImpactMedium: HapticFeedback::Impact(HapticFeedback::ImpactStyle::Medium); break;
    case VibroType::ImpactHeavy: HapticFeedback::Impact(HapticFeedback::ImpactStyle::Heavy); break;
    case VibroType::Selection: HapticFeedback::Selection(); break;
  }
}

}  // namespace core
