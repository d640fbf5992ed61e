#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/analytics/BaseAnalyticsManager.h"
#include "engine/sdk/AppEventsSdk.h"
#include "engine/time/Routine.h"

namespace core {

// Backend over the social network's app-events SDK: an app activation at start and at every
// resume, and events by name only (the SDK takes no parameters from us). Sends made before the
// SDK has initialised are held and logged once it has, in the order they were sent.
class FacebookAnalyticsManager : public BaseAnalyticsManager {
 public:
  static constexpr const char* REGISTRATION_COMPLETED_EVENT = "fb_mobile_complete_registration";
  static constexpr const char* TUTORIAL_COMPLETED_EVENT = "fb_mobile_tutorial_completion";

  void Awake() override;

  void Init() override;
  void SendEvent(const AnalyticsEvent& analyticsEvent) override;
  void SendRegistrationCompleted() override;
  void SendTutorialCompleted() override;
  void PauseChanged(bool pauseStatus) override;

  // Runs `callback` once the SDK reports itself initialised: at once when it does and nothing
  // is waiting, else at the end of the first frame in which it does, after everything that was
  // waiting before it.
  void WaitInit(std::function<void()> callback);

  // The event name as the SDK takes it: every ':' becomes '_'.
  static std::string AppEventName(std::string_view name);

  const engine::AppEventsSdk& Sdk() const { return *_sdk; }
  // Sends still held back.
  size_t Waiting() const { return _waiting.size(); }

 private:
  void InitOrActivate();
  engine::Routine WaitRoutine();

  std::unique_ptr<engine::AppEventsSdk> _sdk;
  std::deque<std::function<void()>> _waiting;
  bool _waitRunning = false;
};

}  // namespace core
