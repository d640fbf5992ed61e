#include "core/vibro/VibroManager.h"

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
  if (!engine::Prefs::HasKey(PREFS_KEY)) return;
  std::string error;
  if (!_settings.FromJson(engine::Prefs::GetString(PREFS_KEY), error))
    engine::Log::Error(std::string("VibroManager: stored \"") + PREFS_KEY + "\" " + error);
}

void VibroManager::SaveSettings() { engine::Prefs::SetString(PREFS_KEY, _settings.ToJson()); }

}  // namespace core
