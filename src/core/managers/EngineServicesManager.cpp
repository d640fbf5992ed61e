/*
 * Runs the overridable start-up hook from Awake. Only what the hook throws before it returns is
 * caught here, with or without a std::exception message.
 */
#include "core/managers/EngineServicesManager.h"

#include <exception>
#include <string>

#include "engine/platform/Log.h"

namespace core {

void EngineServicesManager::Awake() {
  try {
    InitializeOnlineServices();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("EngineServicesManager: online services failed to start: ") + e.what());
  } catch (...) {
    engine::Log::Error("EngineServicesManager: online services failed to start");
  }
}

}  // namespace core
