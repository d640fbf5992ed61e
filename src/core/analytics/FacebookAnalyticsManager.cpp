#include "core/analytics/FacebookAnalyticsManager.h"

#include <algorithm>

#include "core/analytics/AnalyticsEvent.h"

namespace core {

void FacebookAnalyticsManager::Awake() { _sdk = std::make_unique<engine::AppEventsSdk>(); }

void FacebookAnalyticsManager::Init() { InitOrActivate(); }

void FacebookAnalyticsManager::PauseChanged(bool pauseStatus) {
  if (!pauseStatus) InitOrActivate();
}

void FacebookAnalyticsManager::InitOrActivate() {
  if (_sdk->IsInitialized()) {
    _sdk->ActivateApp();
    return;
  }
  // The SDK belongs to this component, so the callback cannot outlive it.
  _sdk->Init([this] { _sdk->ActivateApp(); });
}

void FacebookAnalyticsManager::SendEvent(const AnalyticsEvent& analyticsEvent) {
  WaitInit([this, name = AppEventName(analyticsEvent.Name)] { _sdk->LogAppEvent(name); });
}

void FacebookAnalyticsManager::SendRegistrationCompleted() {
  WaitInit([this] { _sdk->LogAppEvent(REGISTRATION_COMPLETED_EVENT); });
}

void FacebookAnalyticsManager::SendTutorialCompleted() {
  WaitInit([this] { _sdk->LogAppEvent(TUTORIAL_COMPLETED_EVENT); });
}

void FacebookAnalyticsManager::WaitInit(std::function<void()> callback) {
  // One queue and one routine rather than a routine per send: a send made in the frame the SDK
  // completes would otherwise run at once, ahead of older sends still waiting for the frame end.
  if (_waiting.empty() && _sdk->IsInitialized()) {
    callback();
    return;
  }
  _waiting.push_back(std::move(callback));
  if (!_waitRunning) StartRoutine(WaitRoutine());
}

engine::Routine FacebookAnalyticsManager::WaitRoutine() {
  _waitRunning = true;
  while (!_waiting.empty()) {
    if (!_sdk->IsInitialized()) {
      co_await engine::EndOfFrame{};
      continue;
    }
    std::function<void()> action = std::move(_waiting.front());
    _waiting.pop_front();
    action();
  }
  _waitRunning = false;
}

std::string FacebookAnalyticsManager::AppEventName(std::string_view name) {
  std::string result(name);
  std::replace(result.begin(), result.end(), ':', '_');
  return result;
}

}  // namespace core
