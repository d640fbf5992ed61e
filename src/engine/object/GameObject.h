#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"

namespace engine {

class Scene;

// A node of the scene tree: name, layer, tag, active flag, one Transform and ordered components.
class GameObject : public Object {
 public:
  // A new root object in the active scene, or a child of `parent`.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return _name; }
  void SetName(std::string n) { _name = std::move(n); }
  int layer() const { return _layer; }
  void SetLayer(int layer) {
    if (layer == _layer) return;
    _layer = layer;
    if (TransformWatcher* w = _transform.watcher()) w->LayerChanged();
  }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string t) { _tag = std::move(t); }
  bool CompareTag(const std::string& t) const { return _tag == t; }

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  GameObject* parent() const;
  Scene* scene() const;

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_removed) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_removed) out.push_back(t);
    return out;
  }
  // Pre-order search of this object and its descendants.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (size_t i = 0; i < _transform.childCount(); ++i)
      if (auto* t = _transform.GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive))
        return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent())
      if (auto* t = go->GetComponent<T>()) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  // Changes whenever an object is made or destroyed, a component is added or removed, or an
  // object moves in the tree: caches of which components sit where compare it to see they hold.
  static std::uint64_t hierarchyVersion() { return _hierarchyVersion; }
  static void HierarchyChanged() { ++_hierarchyVersion; }

  // What the scene module built this object from, opaque to the object model: `file` keeps the
  // source alive and `node` points into it. Empty for objects made in code.
  struct Origin {
    std::shared_ptr<const void> file;
    const void* node = nullptr;
  };
  const Origin& origin() const { return _origin; }
  void SetOrigin(Origin origin) { _origin = std::move(origin); }

 private:
  friend class World;
  friend class Transform;
  friend class Component;

  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_removed) out.push_back(t);
    for (size_t i = 0; i < _transform.childCount(); ++i)
      _transform.GetChild(i)->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  static inline std::uint64_t _hierarchyVersion = 1;

  std::string _name;
  int _layer = 0;
  std::string _tag = "Untagged";
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _inBuild = false;  // created inside a build batch that has not ended yet
  Scene* _scene = nullptr;  // set on roots only
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
  Origin _origin;
};

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}

}  // namespace engine
