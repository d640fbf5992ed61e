#pragma once
#include "core/managers/IBaseManager.h"

namespace core {

// The designer data of a game built on this frame, loaded once at boot and read-only after.
class StaticDataContainer : public IBaseManager {
 public:
  ~StaticDataContainer() override = default;
};

}  // namespace core
