#pragma once
#include <type_traits>
#include <vector>

#include "core/analytics/IBaseAnalyticsManager.h"
#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace core {

class AnalyticsEvent;
class AnalyticsProgressionEvent;

// The one place the game reports analytics through. It forwards every report to each analytics
// backend in the order they were added: the social-network app events, the install attribution
// and the mobile analytics backends, created and initialised with this component. The
// application's pause and resume reach them too.
class AnalyticsManager : public engine::Component, public IBaseManager {
 public:
  void Awake() override;
  void OnApplicationPause(bool paused) override;

  void SendEvent(const AnalyticsEvent& analyticsEvent);
  void SendProgressionEvent(const AnalyticsProgressionEvent& analyticsEvent);
  void SendRegistrationCompleted();
  void SendTutorialCompleted();

  // Adds a backend component T to this object and appends it to the fan-out (not initialised).
  template <class T>
  T* AddManager() {
    static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<IBaseAnalyticsManager, T>,
                  "a backend is a component implementing IBaseAnalyticsManager");
    T* backend = gameObject()->AddComponent<T>();
    _managers.push_back(Backend{engine::Ref<engine::Component>(backend), backend});
    return backend;
  }

  // The live backends, in fan-out order.
  std::vector<IBaseAnalyticsManager*> Managers() const;

 private:
  struct Backend {
    engine::Ref<engine::Component> component;  // a destroyed backend is skipped
    IBaseAnalyticsManager* manager;
  };
  template <class Fn>
  void ForEach(Fn&& fn) const {
    // By index: a backend may add another while we walk.
    for (size_t i = 0; i < _managers.size(); ++i)
      if (_managers[i].component) fn(*_managers[i].manager);
  }

  std::vector<Backend> _managers;
};

}  // namespace core
