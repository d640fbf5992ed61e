/*
 * Pairs a raw pointer with a share of the target's Lifetime flag; reads go through Get, which
 * checks the flag and not the target, so it works after the target is freed.
 */
#pragma once
#include <memory>
#include <type_traits>

#include "engine/object/Object.h"

namespace engine {

// Weak handle to a game object or component: reads as none once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* ptr) : _ptr(ptr), _lifetime(ptr ? static_cast<const Object*>(ptr)->GetLifetime() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const { return (_lifetime && _lifetime->alive) ? _ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    _ptr = nullptr;
    _lifetime.reset();
  }

  // Compares what both handles read as now, so handles to two different destroyed objects are
  // equal.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* _ptr = nullptr;
  std::shared_ptr<Lifetime> _lifetime;
};

}  // namespace engine
