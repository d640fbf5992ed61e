/*
 * Creates scene tree nodes, links them to an owner and passes activation changes to the World. A
 * parent's transform owns a child, and the scene owns a root. Create and Attach finish the linking
 * before they call the World, which then finds the object in its place.
 */
#include "engine/object/GameObject.h"

#include "engine/object/World.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)), _transform(this) {}

GameObject::~GameObject() {
  HierarchyChanged();
  // Components go first; the Transform then releases the children.
  while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  World* world = World::Current();
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  HierarchyChanged();
  if (parent) {
    go->_transform._parent = parent;
    parent->_children.push_back(std::move(owned));
  } else {
    world->AddRoot(std::move(owned), world->ActiveScene());
  }
  if (world->IsBuilding()) {
    go->_inBuild = true;
  }
  world->RefreshActivation(go);
  return go;
}

GameObject* GameObject::parent() const {
  return _transform._parent ? _transform._parent->gameObject() : nullptr;
}

Scene* GameObject::scene() const {
  // Only roots store a scene, so a child has to climb to its root for it.
  const GameObject* go = this;
  while (go->parent()) go = go->parent();
  return go->_scene;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  // Changes only the object's own flag; the state in the hierarchy also depends on its ancestors.
  _activeSelf = active;
  World::Current()->RefreshActivation(this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->_gameObject = this;
  HierarchyChanged();
  Component* raw = c.get();
  _components.push_back(std::move(c));
  World::Current()->OnComponentAttached(raw);
}

}  // namespace engine
