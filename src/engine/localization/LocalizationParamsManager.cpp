/*
 * Stores named values in a map and ties a global manager to the localisation package, where
 * setting a value can rewrite the texts.
 */
#include "engine/localization/LocalizationParamsManager.h"

#include "engine/localization/Localization.h"

namespace engine {

void LocalizationParamsManager::SetParameter(const std::string& name, const std::string& value, bool localize) {
  _params[name] = value;
  if (localize && IsGlobal) Localization::LocalizeAll();
}

bool LocalizationParamsManager::GetParameterValue(const std::string& name, std::string& out) const {
  auto it = _params.find(name);
  if (it == _params.end()) return false;
  out = it->second;
  return true;
}

void LocalizationParamsManager::OnEnable() {
  if (IsGlobal) Localization::RegisterParamsManager(this);
}

// Runs whatever IsGlobal says now, so clearing the flag while enabled leaves no registration
// behind.
void LocalizationParamsManager::OnDisable() { Localization::UnregisterParamsManager(this); }

}  // namespace engine
