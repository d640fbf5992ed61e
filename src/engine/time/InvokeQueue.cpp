/*
 * Runs delayed calls in order of due time from a list of shared entries. Cancelling only flags an
 * entry; flagged and finished ones are erased at the end of a RunDue that found something due.
 */
#include "engine/time/InvokeQueue.h"

#include <algorithm>

#include "engine/object/Component.h"

namespace engine {

void InvokeQueue::Schedule(Component* owner, std::string name, double dueTime,
                           std::function<void()> fn, double repeatRate) {
  _entries.push_back(std::make_shared<Entry>(Entry{Ref<Component>(owner), owner, std::move(name),
                                                   dueTime, repeatRate, std::move(fn), _order++}));
}

void InvokeQueue::Cancel(const Component* owner, const std::string& name) {
  for (auto& e : _entries)
    if (e->ownerKey == owner && e->name == name) e->cancelled = true;
}

void InvokeQueue::CancelAll(const Component* owner) {
  for (auto& e : _entries)
    if (e->ownerKey == owner) e->cancelled = true;
}

bool InvokeQueue::IsPending(const Component* owner, const std::string& name) const {
  return std::any_of(_entries.begin(), _entries.end(), [&](const auto& e) {
    return !e->cancelled && !e->done && e->ownerKey == owner && e->name == name && e->owner;
  });
}

void InvokeQueue::RunDue(double gameTime) {
  // Take the due calls out first: a call may schedule or cancel others.
  std::vector<std::shared_ptr<Entry>> due;
  for (auto& e : _entries)
    if (!e->cancelled && e->due <= gameTime) due.push_back(e);
  if (due.empty()) return;
  // Marked before the first call runs, so IsPending no longer reports these entries while the
  // batch executes.
  for (auto& e : due) e->done = true;
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    // Equal due times run in the order they were scheduled.
    return a->due != b->due ? a->due < b->due : a->order < b->order;
  });
  for (auto& e : due) {
    // Cancelled by an earlier call of this batch, or its owner is gone.
    if (e->cancelled || !e->owner) continue;
    // Queued before fn runs, so fn can cancel its own repeat. Counted from the due time, not from
    // gameTime: due 1.0 at rate 0.5, run at 1.7, is next due at 1.5 and runs in the next RunDue.
    if (e->repeat > 0) Schedule(e->owner.Get(), e->name, e->due + e->repeat, e->fn, e->repeat);
    e->fn();
  }
  std::erase_if(_entries, [](const auto& e) { return e->done || e->cancelled || !e->owner; });
}

}  // namespace engine
