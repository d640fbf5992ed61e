#include "core/vibro/VibroManager.h"

#include "core/data/StoredRecord.h"
#include "core/managers/GameManager.h"
#include "core/managers/ServerManager.h"
#include "core/managers/UserPrefs.h"
#include "core/vibro/AndroidVibroManager.h"
#include "core/vibro/IOsVibroManager.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace core {

void VibroManager::Awake() {
  LoadSettings();
#if defined(__ANDROID__)
  _manager = gameObject()->AddComponent<AndroidVibroManager>();
#else
  // iOS and the desktop, where the haptics plugin is a logging stand-in.
  _manager = gameObject()->AddComponent<IOsVibroManager>();
#endif
  _manager->Init();
}

void VibroManager::UseBackend(IBaseVibroManager* backend) {
  _manager = backend;
  if (_manager) _manager->Init();
}

void VibroManager::SetEnabled(bool enabled) {
  if (enabled == _settings.Enabled) return;
  _settings.Enabled = enabled;
  UpdateState();
  EnabledChanged.Invoke();
}

void VibroManager::UpdateState() {
  if (!_settings.Enabled && _manager) _manager->StopAll();
  SaveSettings();
}

void VibroManager::Vibrate(VibroType type) {
  if (_settings.Enabled && _manager) _manager->Vibrate(type);
}

void VibroManager::LoadSettings() {
  // Through the persistence service, which keeps unreadable text aside; a registry without one
  // (a tool, a test) reads the store the same way.
  if (ServerManager* server = Persistence()) {
    server->Load(UserPrefs::Vibro, _settings);
    return;
  }
  if (!engine::Prefs::HasKey(UserPrefs::Vibro)) return;
  const auto result = StoredRecord::Read(engine::Prefs::GetString(UserPrefs::Vibro), _settings, UserPrefs::Vibro);
  if (result.outcome != StoredRecord::Outcome::Loaded)
    engine::Log::Error("VibroManager: stored \"" + UserPrefs::Vibro + "\" " + result.problems);
}

void VibroManager::SaveSettings() {
  engine::Prefs::SetString(UserPrefs::Vibro, StoredRecord::Write(_settings));
  // The switch must outlive a quick quit: ask for the usual debounced flush.
  if (ServerManager* server = Persistence()) server->Save();
}

ServerManager* VibroManager::Persistence() {
  GameManager* registry = GameManager::instance();
  return registry && registry->HasManager<ServerManager>() ? registry->GetManager<ServerManager>() : nullptr;
}

}  // namespace core
