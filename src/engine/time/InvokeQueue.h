/*
 * Declares a queue that runs nothing by itself: its user passes the current game time to RunDue.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {

class Component;

// Delayed calls scheduled on a component by name, in game time, cancellable by that name.
class InvokeQueue {
 public:
  void Schedule(Component* owner, std::string name, double dueTime, std::function<void()> fn,
                double repeatRate = 0);
  void Cancel(const Component* owner, const std::string& name);
  void CancelAll(const Component* owner);
  bool IsPending(const Component* owner, const std::string& name) const;
  void RunDue(double gameTime);
  void Clear() { _entries.clear(); }
  // Includes cancelled entries that have not been erased yet.
  size_t Count() const { return _entries.size(); }

 private:
  struct Entry {
    Ref<Component> owner;
    // Compared by address and not dereferenced, so it needs no live component.
    const Component* ownerKey;
    std::string name;
    double due;
    // Zero or less means the call runs once.
    double repeat;
    std::function<void()> fn;
    unsigned long long order;
    bool cancelled = false;
    bool done = false;
  };
  // Shared, so the batch RunDue is working through survives a Clear() made by one of its calls.
  std::vector<std::shared_ptr<Entry>> _entries;
  unsigned long long _order = 0;
};

}  // namespace engine
