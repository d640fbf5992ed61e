/*
 * Destroys the roots from last to first, and lists them as plain pointers while the scene keeps
 * ownership.
 */
#include "engine/scene/Scene.h"

#include "engine/object/GameObject.h"

namespace engine {

Scene::~Scene() {
  while (!_roots.empty()) _roots.pop_back();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(_roots.size());
  for (auto& r : _roots) out.push_back(r.get());
  return out;
}

}  // namespace engine
