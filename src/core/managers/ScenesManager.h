#pragma once
#include <string>

#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"
#include "engine/time/Routine.h"

namespace core {

// Switches scenes, always through a white screen fade, and remembers where it came from and
// where it is heading.
class ScenesManager : public engine::Component, public IBaseManager {
 public:
  static constexpr float FADE_SPEED = 2.f;

  // Name of the active scene.
  std::string GetCurrentState() const;
  // The scene that was active when the last switch began.
  const std::string& GetPreviousState() const { return _previousSceneName; }
  // The target while a fade runs, else the active scene.
  std::string GetNextOrCurrentState() const;

  // Switches unless `sceneName` is already active or already the fade's target; `force` switches
  // anyway (reloading the active scene). A request made while a fade runs waits for it to end, and
  // replaces any request still waiting.
  void SwitchToScene(const std::string& sceneName, bool force = false);

 private:
  engine::Routine SwitchRoutine(std::string sceneName);

  std::string _nextSceneName;
  std::string _previousSceneName;
};

}  // namespace core
