#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/World.h"
#include "engine/time/Routine.h"

namespace core {

// A component of which one instance lives for the whole run. A second one removes itself when it
// is created (its object stays), so a scene that carries its own copy can be reloaded safely.
// T is the deriving class: class RoutineHost : public SingletonBehaviour<RoutineHost>.
template <class T>
class SingletonBehaviour : public engine::Component {
 public:
  // The live instance, or none.
  static T* instance() { return _instance.Get(); }

  // Runs over several frames once this component became the instance. The base waits one frame.
  virtual engine::Routine Instantiate() { co_await engine::NextFrame{}; }

 protected:
  // Subclasses that need Awake call this first.
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (_instance && _instance.Get() != self) {
      engine::Object::Destroy(this);
    } else {
      _instance = self;
      StartRoutine(Instantiate());
    }
    if (T* live = _instance.Get()) engine::World::Current()->DontDestroyOnLoad(live->gameObject());
  }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace core
