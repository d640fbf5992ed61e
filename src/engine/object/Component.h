#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/object/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
struct Collision;

// Base of all behaviour. Lifecycle, in order: Awake (when first active in hierarchy: inside
// AddComponent, or after a template is fully built), OnEnable, Start (before its first update);
// then per fixed step FixedUpdate, per frame Update and LateUpdate; OnDisable, OnDestroy.
// A component that does not override an update hook is dropped from that phase after one call.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return _gameObject; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Routines run on this component and stop when it is destroyed or its object is deactivated.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Delayed calls in game time; a name identifies them for CancelInvoke and IsInvoking.
  void Invoke(const std::string& name, double seconds, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, double seconds, double rate, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { _phaseUnused |= kFixedPhase; }
  virtual void Update() { _phaseUnused |= kUpdatePhase; }
  virtual void LateUpdate() { _phaseUnused |= kLatePhase; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // Contacts, after the physics step, to every component of both objects: a collision began, or
  // another collider entered or left a trigger. The arguments live only during the call.
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}

 private:
  friend class World;
  friend class GameObject;

  static constexpr std::uint8_t kFixedPhase = 1, kUpdatePhase = 2, kLatePhase = 4;

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _startQueued = false;
  bool _onEnableCalled = false;  // OnEnable ran and OnDisable has not yet
  bool _removed = false;         // being destroyed: invisible to lookups
  std::uint8_t _phaseUnused = 0;
  int _slot[3] = {-1, -1, -1};
};

}  // namespace engine

// Component::GetComponent is defined there, once GameObject is complete.
#include "engine/object/GameObject.h"
