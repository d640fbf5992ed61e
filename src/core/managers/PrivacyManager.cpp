#include "core/managers/PrivacyManager.h"

#include "core/data/dynamic/DynamicDataContainer.h"
#include "core/data/static/StaticDataContainer.h"
#include "core/managers/GameManager.h"
#include "engine/platform/Log.h"

namespace core {

void PrivacyManager::Awake() {
  GameManager* registry = GameManager::instance();
  _params = &registry->GetManager<StaticDataContainer>()->PrivacyParams;
  _data = registry->GetManager<DynamicDataContainer>();
}

bool PrivacyManager::Accepted() const {
  return !_params->Enabled || _data->Privacy.Status() == PrivacyStatus::Accepted;
}

void PrivacyManager::Check() {
  if (Accepted()) {
    OnChanged.Invoke();
  } else if (_openConsentWindow) {
    _asking = true;
    _openConsentWindow();
  } else {
    engine::Log::Warning("PrivacyManager: no consent window to open");
  }
}

void PrivacyManager::Accept() {
  _asking = false;
  _data->Privacy.SetStatus(PrivacyStatus::Accepted);
  OnChanged.Invoke();
}

}  // namespace core
