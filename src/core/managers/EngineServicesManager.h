#pragma once
#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"

namespace core {

// Starts the engine's online services once, at boot. Nothing else relies on them, so a failure
// is logged and the boot goes on.
class EngineServicesManager : public engine::Component, public IBaseManager {
 protected:
  void Awake() override;
  // Starts the asynchronous start-up. The desktop has no online service: it completes at once.
  virtual void InitializeOnlineServices() {}
};

}  // namespace core
