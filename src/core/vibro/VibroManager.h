#pragma once
#include "core/managers/IBaseManager.h"
#include "core/vibro/IBaseVibroManager.h"
#include "core/vibro/VibroData.h"
#include "core/vibro/VibroType.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"

namespace core {

class ServerManager;

// The application's haptic feedback: forwards each request to the platform backend while the
// player's switch is on. The switch is stored under "vibro" and written on every change.
class VibroManager : public engine::Component, public IBaseManager {
 public:
  engine::Event<> EnabledChanged;

  bool Enabled() const { return _settings.Enabled; }
  // A change is stored, stops running feedback when switched off, and fires EnabledChanged.
  void SetEnabled(bool enabled);
  void UpdateState();
  void Vibrate(VibroType type);
  void LoadSettings();
  void SaveSettings();

  IBaseVibroManager* GetBackend() const { return _manager; }
  // Another backend in place of the platform's (the caller keeps it alive); its Init runs now.
  void UseBackend(IBaseVibroManager* backend);

 protected:
  void Awake() override;

 private:
  static ServerManager* Persistence();

  IBaseVibroManager* _manager = nullptr;
  VibroData _settings;
};

}  // namespace core
