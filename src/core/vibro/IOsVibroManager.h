#pragma once
#include "core/vibro/BaseVibroManager.h"

namespace core {

// iOS-class devices: each kind maps onto the haptic-feedback plugin, when it reports haptics.
class IOsVibroManager : public BaseVibroManager {
 public:
  void Vibrate(VibroType type) override;
};

}  // namespace core
