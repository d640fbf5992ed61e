/*
 * Registers managers and reports failed lookups. Register puts each one both in a map keyed by
 * type, for direct lookup, and in a list that keeps registration order for Managers() and for the
 * scan in GetManager. A duplicate is refused before either container changes.
 */
#include "core/managers/GameManager.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/object/World.h"
#include "engine/platform/Log.h"

namespace core {

GameManager::GameManager() = default;

// The owned data objects outlive every manager component: those are torn down first.
GameManager::~GameManager() = default;

void GameManager::AddManager(IBaseManager* manager) {
  if (!manager) {
    engine::Log::Error("GameManager.AddManager: no manager given");
    return;
  }
  Register(manager, dynamic_cast<engine::Component*>(manager));
}

void GameManager::Register(IBaseManager* manager, engine::Component* component) {
  // Dereferencing a polymorphic pointer makes typeid give the concrete class, even through the
  // interface.
  const std::type_index key(typeid(*manager));
  if (_managers.count(key)) {
    const std::string message = "GameManager: a manager of type " + TypeName(typeid(*manager)) + " is already registered";
    engine::Log::Error(message);
    throw std::logic_error(message);
  }
  if (component) engine::World::Current()->DontDestroyOnLoad(component->gameObject());
  // dynamic_cast to void* gives the start of the most derived object. GetManager casts that
  // address straight to the key's type, and the IBaseManager pointer may differ from it under
  // multiple inheritance.
  Entry entry{manager, dynamic_cast<void*>(manager), component ? component->GetLifetime() : nullptr};
  _managers.emplace(key, entry);
  _order.push_back(entry);
}

std::vector<IBaseManager*> GameManager::Managers() const {
  std::vector<IBaseManager*> out;
  out.reserve(_order.size());
  for (auto& e : _order) out.push_back(e.manager);
  return out;
}

std::string GameManager::TypeName(const std::type_info& type) {
  int status = 0;
  // With no buffer passed in, the result is allocated with malloc, hence the free below. On
  // failure it is null and the raw name is used.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

void GameManager::FailMissing(const std::type_info& type) {
  const std::string message = "Can't find requested manager " + TypeName(type);
  engine::Log::Error(message);
  throw std::logic_error(message);
}

}  // namespace core
