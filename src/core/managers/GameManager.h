#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/managers/IBaseManager.h"
#include "core/managers/SingletonBehaviour.h"
#include "engine/object/GameObject.h"

namespace core {

// The registry of every long-lived service, reached as GameManager::instance()->GetManager<T>().
// Managers are components on the registry's own object or plain data objects the registry owns;
// each is stored under its concrete type, and a lookup by a base type or interface is cached
// under that type after the first scan. Entries are never removed.
class GameManager : public SingletonBehaviour<GameManager> {
 public:
  GameManager();
  ~GameManager() override;

  // Adds a new component T to the registry's object (its Awake runs inside this call) and
  // registers it.
  template <class T>
  T* AddManager() {
    static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<IBaseManager, T>,
                  "a manager component implements IBaseManager");
    T* manager = gameObject()->AddComponent<T>();
    AddManager(static_cast<IBaseManager*>(manager));
    return manager;
  }

  // Registers a plain data object; the registry owns it from now on.
  template <class T>
  T* AddManager(std::unique_ptr<T> manager) {
    static_assert(std::is_base_of_v<IBaseManager, T> && !std::is_base_of_v<engine::Component, T>,
                  "components belong to their object, not to the registry");
    T* raw = manager.get();
    if (!raw) return nullptr;
    Register(raw, nullptr);
    _owned.push_back(std::move(manager));
    return raw;
  }

  // Registers an existing manager under its concrete type; a component is marked to survive
  // scene loads. A second manager of the same concrete type is a programming error: it is logged
  // and throws std::logic_error.
  void AddManager(IBaseManager* manager);

  // The manager registered as T, or the first registered one that is a T (derived class or
  // interface), which is then cached under T. Throws std::logic_error, after logging
  // "Can't find requested manager <type>", when there is none.
  template <class T>
  T* GetManager() {
    const std::type_index key(typeid(T));
    if (auto it = _managers.find(key); it != _managers.end() && it->second.Alive())
      return static_cast<T*>(it->second.object);
    for (auto& entry : _order) {
      if (!entry.Alive()) continue;
      if (T* found = dynamic_cast<T*>(entry.manager)) {
        _managers.insert_or_assign(key, Entry{entry.manager, static_cast<void*>(found), entry.lifetime});
        return found;
      }
    }
    FailMissing(typeid(T));
  }

  // Whether a manager that is a T is registered. Stores nothing.
  template <class T>
  bool HasManager() const {
    if (auto it = _managers.find(std::type_index(typeid(T))); it != _managers.end() && it->second.Alive())
      return true;
    for (auto& entry : _order)
      if (entry.Alive() && dynamic_cast<const T*>(entry.manager)) return true;
    return false;
  }

  // Whether T itself is a key of the registry (its concrete type, or a cached lookup).
  template <class T>
  bool HasKey() const {
    return _managers.count(std::type_index(typeid(T))) > 0;
  }

  // Registered managers in registration order.
  std::vector<IBaseManager*> Managers() const;

  // Readable full name of a type ("core::ScenesManager").
  static std::string TypeName(const std::type_info& type);

 private:
  struct Entry {
    IBaseManager* manager = nullptr;
    void* object = nullptr;  // the manager as the type of its key
    std::shared_ptr<engine::Lifetime> lifetime;  // components only: a destroyed one is skipped
    bool Alive() const { return !lifetime || lifetime->alive; }
  };

  void Register(IBaseManager* manager, engine::Component* component);
  [[noreturn]] static void FailMissing(const std::type_info& type);

  std::unordered_map<std::type_index, Entry> _managers;
  std::vector<Entry> _order;
  std::vector<std::unique_ptr<IBaseManager>> _owned;
};

}  // namespace core
