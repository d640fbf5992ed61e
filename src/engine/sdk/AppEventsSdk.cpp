/*
 * Simulates an asynchronous initialisation by adding a system to the current world that polls the
 * unscaled clock each update until the delay is over. Init queues callbacks, and Complete marks
 * the state initialised and runs them. The state is shared so that the polling system can hold it
 * weakly and notice when the SDK object is gone.
 */
#include "engine/sdk/AppEventsSdk.h"

#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/sdk/AnalyticsSdkSettings.h"
#include "engine/time/Time.h"

namespace engine {

struct AppEventsSdk::State {
  AnalyticsJournal journal{SERVICE};
  float initDelay = 0.f;
  bool initialized = false;
  bool initializing = false;
  std::vector<InitCallback> callbacks;
};

AppEventsSdk::AppEventsSdk() : AppEventsSdk(AnalyticsSdkSettings::Load().AppEventsInitDelay) {}

AppEventsSdk::AppEventsSdk(float initDelaySeconds) : _state(std::make_shared<State>()) {
  // Negative delays and NaN both fail the comparison and become 0.
  _state->initDelay = initDelaySeconds > 0.f ? initDelaySeconds : 0.f;
}

// A pending completion holds the state only weakly and drops itself when it finds it gone.
AppEventsSdk::~AppEventsSdk() = default;

void AppEventsSdk::Init(InitCallback onInitComplete) {
  State& s = *_state;
  s.journal.Write("init", "", {{"delay", s.initDelay}});
  if (onInitComplete) s.callbacks.push_back(std::move(onInitComplete));
  // The callback is already queued, so the pending completion will run it along with the others.
  if (s.initializing) return;
  s.initializing = true;

  World* world = World::Current();
  if (!world) {
    Complete(_state);
    return;
  }
  // Once initialised, the due time is now, so the system completes the first time it runs.
  const double due = Time::unscaledTime() + (s.initialized ? 0.0 : s.initDelay);
  // The system needs its own id to remove itself, but the id exists only after AddSystem returns;
  // the shared box is filled in then.
  auto id = std::make_shared<int>(0);
  std::weak_ptr<State> weak = _state;
  *id = world->AddSystem(FramePhase::Update, [weak, id, due, world] {
    // The lock keeps the state alive through Complete, even if a callback destroys the SDK object.
    std::shared_ptr<State> state = weak.lock();
    if (state && Time::unscaledTime() < due) return;
    world->RemoveSystem(*id);
    if (state) Complete(state);
  });
}

void AppEventsSdk::Complete(const std::shared_ptr<State>& state) {
  // Cleared before the callbacks run; otherwise an Init made from one of them would only queue its
  // callback, with no completion to run it.
  state->initializing = false;
  if (!state->initialized) {
    state->initialized = true;
    state->journal.Write("init_complete", "");
  }
  // A callback may start another initialisation; it gets its own list.
  std::vector<InitCallback> callbacks;
  callbacks.swap(state->callbacks);
  for (InitCallback& callback : callbacks) callback();
}

bool AppEventsSdk::IsInitialized() const { return _state->initialized; }

void AppEventsSdk::ActivateApp() {
  // Being early only earns a warning; the call is still journalled.
  if (!_state->initialized) Log::Warning("AppEventsSdk: app activated before initialisation");
  _state->journal.Write("activate_app", "");
}

void AppEventsSdk::LogAppEvent(const std::string& name) {
  if (!_state->initialized) Log::Warning("AppEventsSdk: app event before initialisation: " + name);
  _state->journal.Write("log_app_event", name);
}

const AnalyticsJournal& AppEventsSdk::Journal() const { return _state->journal; }

}  // namespace engine
