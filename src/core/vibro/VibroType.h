#pragma once

namespace core {

// The kinds of haptic feedback a caller can ask for.
enum class VibroType {
  NotificationSuccess = 0,
  NotificationWarning = 1,
  NotificationError = 2,
  ImpactLight = 3,
  ImpactMedium = 4,
  ImpactHeavy = 5,
  Selection = 6,
};

}  // namespace core
