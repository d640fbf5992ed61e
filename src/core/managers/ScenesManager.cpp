/*
 * Turns a scene request into a routine that waits for any running fade, records the target and
 * then starts its own fade and load.
 */
#include "core/managers/ScenesManager.h"

#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFader.h"

namespace core {

std::string ScenesManager::GetCurrentState() const {
  const engine::Scene* scene = engine::World::Current()->ActiveScene();
  return scene ? scene->name() : std::string();
}

std::string ScenesManager::GetNextOrCurrentState() const {
  return engine::SceneFader::IsFading() ? _nextSceneName : GetCurrentState();
}

void ScenesManager::SwitchToScene(const std::string& sceneName, bool force) {
  if (GetNextOrCurrentState() == sceneName && !force) return;
  // Only the latest request survives; an earlier one may still be waiting for a fade.
  StopAllRoutines();
  StartRoutine(SwitchRoutine(sceneName));
}

engine::Routine ScenesManager::SwitchRoutine(std::string sceneName) {
  // Read before the wait, while the scene being left may still be the active one.
  _previousSceneName = GetCurrentState();
  while (engine::SceneFader::IsFading()) co_await engine::EndOfFrame{};
  // Set only after the wait, because GetNextOrCurrentState reports this name as the target of the
  // fade still running.
  _nextSceneName = sceneName;
  engine::SceneFader::FadeAndLoad(sceneName, engine::Color{1, 1, 1, 1}, FADE_SPEED);
  co_await engine::NextFrame{};
}

}  // namespace core
