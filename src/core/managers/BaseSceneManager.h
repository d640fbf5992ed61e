#pragma once
#include <string>

#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"

namespace engine {
class Scene;
}

namespace core {

// Base of managers that only make sense while one scene is loaded. The manager lives for the
// whole run; Init() runs each time its scene loads and Release() each time it goes away, always
// in pairs. Subclasses put all scene set-up in Init() and all tear-down in Release().
class BaseSceneManager : public engine::Component, public IBaseManager {
 public:
  // The scene this manager belongs to; empty (the base) matches no scene.
  virtual std::string GetSceneName() const { return {}; }
  virtual void Init() {}
  virtual void Release() {}

  // Brings the manager in line with the active scene.
  void Check();
  // Init / Release unless already in that state; no scene test.
  void InitInternal();
  void ReleaseInternal();
  bool IsInited() const { return _inited; }

 protected:
  // First frame after registration: follow scene loads from now on, then catch up with the scene
  // that is already active. Subclasses that need Start call this first.
  void Start() override;

 private:
  bool IsMyScene(const engine::Scene* scene) const;
  void OnSceneLoaded(engine::Scene* scene);
  void OnSceneUnloaded(engine::Scene* scene);

  bool _inited = false;
};

}  // namespace core
