/*
 * Finds scene objects by walking the tree and removes children. A dotted path is resolved by
 * repeated FindDescendant calls, each starting from the object the last one found. FindByRootPath
 * tries this under each root of the active scene until one succeeds.
 */
#include "core/utils/SceneObjectUtils.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"

namespace core {

using engine::GameObject;

GameObject* SceneObjectUtils::FindDescendant(GameObject* object, std::string_view name) {
  if (!object) return nullptr;
  if (object->name() == name) return object;
  const engine::Transform& t = object->transform();
  for (size_t i = 0; i < t.childCount(); ++i)
    if (GameObject* found = FindDescendant(t.GetChild(i)->gameObject(), name)) return found;
  return nullptr;
}

GameObject* SceneObjectUtils::FindDescendantByPath(GameObject* object, std::string_view path) {
  while (object) {
    // For "A.B" the first pass finds A and leaves "B", which is then searched from A. The first
    // match is final: if that A leads to no B, another A is not tried.
    const size_t dot = path.find('.');
    if (dot == std::string_view::npos) return FindDescendant(object, path);
    object = FindDescendant(object, path.substr(0, dot));
    path = path.substr(dot + 1);
  }
  return nullptr;
}

GameObject* SceneObjectUtils::FindByRootPath(std::string_view path) {
  const engine::Scene* scene = engine::World::Current()->ActiveScene();
  if (!scene) return nullptr;
  for (GameObject* root : scene->GetRootGameObjects()) {
    // The whole path is compared first, so a root whose own name contains dots can match.
    if (root->name() == path) return root;
    if (GameObject* found = FindDescendantByPath(root, path)) return found;
  }
  return nullptr;
}

void SceneObjectUtils::Clear(GameObject* object) {
  if (!object) return;
  const engine::Transform& t = object->transform();
  // Destroy takes effect at the end of the frame, so a loop waiting for childCount to reach 0, as
  // in ClearImmediate, would not finish here.
  for (size_t i = t.childCount(); i-- > 0;) engine::Object::Destroy(t.GetChild(i)->gameObject());
}

void SceneObjectUtils::ClearImmediate(GameObject* object) {
  if (!object) return;
  engine::Transform& t = object->transform();
  // A child's OnDestroy may add or remove siblings: always take the current last one.
  while (t.childCount() > 0) engine::Object::DestroyImmediate(t.GetChild(t.childCount() - 1)->gameObject());
}

}  // namespace core
