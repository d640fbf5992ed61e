/*
 * Forwards a component's requests to its game object and to the current World, whose routine and
 * invoke schedulers receive this component as the owner of the work. The methods that go through
 * World need one to exist, and transform() and name() need the component to be attached to an
 * object.
 */
#include "engine/object/Component.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }
const std::string& Component::name() const { return _gameObject->name(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  // Stored before the notification, so the World already sees the new state when it is called.
  _enabled = enabled;
  World::Current()->OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
  // The object pointer is tested before it is used, so an unattached component gives false.
  return _enabled && _gameObject && _gameObject->activeInHierarchy() && !_removed;
}

RoutineId Component::StartRoutine(Routine routine) {
  return World::Current()->routines().Start(this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { World::Current()->routines().Stop(id); }
void Component::StopAllRoutines() { World::Current()->routines().StopAll(this); }

void Component::Invoke(const std::string& name, double seconds, std::function<void()> fn) {
  World* w = World::Current();
  // The delay becomes an absolute due time: at game time 10, a delay of 2 is scheduled for 12.
  w->invokes().Schedule(this, name, w->time().time + seconds, std::move(fn));
}
void Component::InvokeRepeating(const std::string& name, double seconds, double rate,
                                std::function<void()> fn) {
  World* w = World::Current();
  w->invokes().Schedule(this, name, w->time().time + seconds, std::move(fn), rate);
}
void Component::CancelInvoke(const std::string& name) { World::Current()->invokes().Cancel(this, name); }
void Component::CancelInvoke() { World::Current()->invokes().CancelAll(this); }
bool Component::IsInvoking(const std::string& name) const {
  return World::Current()->invokes().IsPending(this, name);
}

}  // namespace engine
