/*
 * Ties a manager's Init and Release to one named scene. The world's load and unload events and the
 * Check in Start all end in InitInternal or ReleaseInternal, where _inited drops repeated calls,
 * so the two hooks alternate.
 */
#include "core/managers/BaseSceneManager.h"

#include "engine/object/World.h"
#include "engine/scene/Scene.h"

namespace core {

void BaseSceneManager::Start() {
  engine::World* world = engine::World::Current();
  world->sceneLoaded.Subscribe(this, [this](engine::Scene* s) { OnSceneLoaded(s); });
  world->sceneUnloaded.Subscribe(this, [this](engine::Scene* s) { OnSceneUnloaded(s); });
  Check();
}

bool BaseSceneManager::IsMyScene(const engine::Scene* scene) const {
  if (!scene) return false;
  const std::string mine = GetSceneName();
  return !mine.empty() && scene->name() == mine;
}

void BaseSceneManager::Check() {
  const bool active = IsMyScene(engine::World::Current()->ActiveScene());
  if (active && !_inited)
    InitInternal();
  else if (!active && _inited)
    ReleaseInternal();
}

void BaseSceneManager::InitInternal() {
  if (_inited) return;
  // Set before the hook runs, so Init already sees IsInited() as true and a nested InitInternal
  // returns at once.
  _inited = true;
  Init();
}

void BaseSceneManager::ReleaseInternal() {
  if (!_inited) return;
  _inited = false;
  Release();
}

void BaseSceneManager::OnSceneLoaded(engine::Scene* scene) {
  if (IsMyScene(scene)) InitInternal();
}

void BaseSceneManager::OnSceneUnloaded(engine::Scene* scene) {
  if (IsMyScene(scene)) ReleaseInternal();
}

}  // namespace core
