#pragma once
#include "core/vibro/VibroType.h"

namespace core {

// What a platform's haptics backend offers the VibroManager.
class IBaseVibroManager {
 public:
  virtual ~IBaseVibroManager() = default;
  virtual void Init() = 0;
  virtual void StopAll() = 0;
  virtual void Vibrate(VibroType type) = 0;
};

}  // namespace core
