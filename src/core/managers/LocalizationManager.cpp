#include "core/managers/LocalizationManager.h"

#include "core/managers/GameManager.h"
#include "core/managers/ServerManager.h"
#include "core/managers/UserPrefs.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizationParamsManager.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace core {

LocalizationManager::LocalizationManager()
    : _baseTranslations{
          {"DefaultPlayerName", "Player"},
          {"TarvoCore.Chests.Maintenance", "This chest is under maintenance. Please try again later."},
          {"TarvoCore.Gif.Share.Wait", "Saving the replay, please wait..."},
      } {}

std::string LocalizationManager::GetTranslation(const std::string& key) const {
  std::string text;
  // English before the built-in texts: a name missing from one language should still read as
  // a name, not as its key.
  if (engine::Localization::GetTranslation(key, text, /*fixForRTL=*/true, /*useFallback=*/true)) return text;
  auto it = _baseTranslations.find(key);
  if (it != _baseTranslations.end()) return it->second;
  if (!key.empty() && _reportedMissing.insert(key).second)
    engine::Log::Warning("LocalizationManager: no translation for " + key);
  return key;
}

void LocalizationManager::SetParameter(const std::string& key, const std::string& value) {
  // A window may set a parameter before this manager's first frame; the value must not be lost.
  EnsureParamsManager();
  if (_paramsManager) _paramsManager->SetParameter(key, value, /*localize=*/true);
}

void LocalizationManager::Awake() {
  if (!engine::Prefs::HasKey(UserPrefs::Language)) return;
  const std::string stored = engine::Prefs::GetString(UserPrefs::Language);
  // A table gone since (or a damaged value) hands the choice back to the system locale.
  if (!engine::Localization::HasLanguage(stored) || !engine::Localization::SetCurrentLanguage(stored))
    engine::Log::Warning("LocalizationManager: stored language \"" + stored + "\" has no table; following the system");
}

bool LocalizationManager::SetLanguage(const std::string& code) {
  if (!engine::Localization::HasLanguage(code) || !engine::Localization::SetCurrentLanguage(code)) return false;
  engine::Prefs::SetString(UserPrefs::Language, code);
  GameManager* registry = GameManager::instance();
  if (registry && registry->HasManager<ServerManager>()) registry->GetManager<ServerManager>()->Save();
  return true;
}

std::string LocalizationManager::GetLanguage() const { return engine::Localization::CurrentLanguageCode(); }

void LocalizationManager::Start() { EnsureParamsManager(); }

void LocalizationManager::EnsureParamsManager() {
  if (_paramsManager || !gameObject()) return;
  auto* params = gameObject()->AddComponent<engine::LocalizationParamsManager>();
  params->IsGlobal = true;
  engine::Localization::RegisterParamsManager(params);
  _paramsManager = params;
}

}  // namespace core
