#include "core/managers/LocalizationManager.h"

#include "engine/localization/Localization.h"
#include "engine/localization/LocalizationParamsManager.h"
#include "engine/object/GameObject.h"

namespace core {

LocalizationManager::LocalizationManager()
    : _baseTranslations{
          {"DefaultPlayerName", "Player"},
          {"TarvoCore.Chests.Maintenance", "This chest is under maintenance. Please try again later."},
          {"TarvoCore.Gif.Share.Wait", "Saving the replay, please wait..."},
      } {}

std::string LocalizationManager::GetTranslation(const std::string& key) const {
  std::string text;
  if (engine::Localization::GetTranslation(key, text, /*fixForRTL=*/true)) return text;
  auto it = _baseTranslations.find(key);
  return it != _baseTranslations.end() ? it->second : key;
}

void LocalizationManager::SetParameter(const std::string& key, const std::string& value) {
  // A window may set a parameter before this manager's first frame; the value must not be lost.
  EnsureParamsManager();
  if (_paramsManager) _paramsManager->SetParameter(key, value, /*localize=*/true);
}

void LocalizationManager::Start() { EnsureParamsManager(); }

void LocalizationManager::EnsureParamsManager() {
  if (_paramsManager || !gameObject()) return;
  auto* params = gameObject()->AddComponent<engine::LocalizationParamsManager>();
  params->IsGlobal = true;
  engine::Localization::RegisterParamsManager(params);
  _paramsManager = params;
}

}  // namespace core
