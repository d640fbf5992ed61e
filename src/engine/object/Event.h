#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

using EventToken = std::uint64_t;

// Multicast event fired synchronously. A listener bound to an object is skipped and dropped once
// that object is destroyed. Listeners added while the event fires wait for the next firing;
// listeners removed while it fires are not called.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Subscribe(Handler fn) { return Add(std::move(fn), nullptr, false); }
  EventToken Subscribe(const Object* owner, Handler fn) { return Add(std::move(fn), owner, false); }
  // Removes itself after its first call.
  EventToken SubscribeOnce(Handler fn) { return Add(std::move(fn), nullptr, true); }
  EventToken SubscribeOnce(const Object* owner, Handler fn) { return Add(std::move(fn), owner, true); }

  void Unsubscribe(EventToken token) {
    for (auto& l : _listeners)
      if (l.id == token) l.removed = true;
    Compact();
  }
  void Clear() {
    for (auto& l : _listeners) l.removed = true;
    Compact();
  }

  void Invoke(Args... args) {
    ++_firing;
    const size_t count = _listeners.size();
    for (size_t i = 0; i < count; ++i) {
      // Index access: a listener may subscribe others while we walk, which can grow the vector.
      if (_listeners[i].removed) continue;
      if (_listeners[i].owner && !_listeners[i].owner->alive) {
        _listeners[i].removed = true;
        continue;
      }
      if (_listeners[i].once) _listeners[i].removed = true;
      Handler fn = _listeners[i].fn;  // copy: the handler may clear the event
      fn(args...);
    }
    --_firing;
    Compact();
  }
  void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

  size_t ListenerCount() const {
    size_t n = 0;
    for (auto& l : _listeners)
      if (!l.removed && (!l.owner || l.owner->alive)) ++n;
    return n;
  }
  bool Empty() const { return ListenerCount() == 0; }

 private:
  struct Listener {
    EventToken id;
    Handler fn;
    std::shared_ptr<Lifetime> owner;  // null for unbound listeners
    bool once;
    bool removed;
  };

  EventToken Add(Handler fn, const Object* owner, bool once) {
    EventToken id = ++_nextId;
    _listeners.push_back(Listener{id, std::move(fn), owner ? owner->GetLifetime() : nullptr, once, false});
    return id;
  }
  void Compact() {
    if (_firing) return;
    std::erase_if(_listeners, [](const Listener& l) { return l.removed; });
  }

  std::vector<Listener> _listeners;
  EventToken _nextId = 0;
  int _firing = 0;
};

}  // namespace engine
