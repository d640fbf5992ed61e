/*
 * Creates the analytics backends when the component wakes and then repeats each report to every
 * one still alive. All the forwarding methods go through ForEach, which walks the backends in the
 * order they were added. Nothing is queued here, so a report made while the list is empty reaches
 * nobody.
 */
#include "core/analytics/AnalyticsManager.h"

#include "core/analytics/AnalyticsEvent.h"
#include "core/analytics/AnalyticsProgressionEvent.h"
#include "core/analytics/AppmetricaAnalyticsManager.h"
#include "core/analytics/AppsflyerAnalyticsManager.h"
#include "core/analytics/FacebookAnalyticsManager.h"

namespace core {

void AnalyticsManager::Awake() {
  _managers.clear();
  AddManager<FacebookAnalyticsManager>();
  AddManager<AppsflyerAnalyticsManager>();
  AddManager<AppmetricaAnalyticsManager>();
  // A second pass, so that the list is complete before the first backend's Init runs.
  ForEach([](IBaseAnalyticsManager& m) { m.Init(); });
}

void AnalyticsManager::OnApplicationPause(bool paused) {
  ForEach([paused](IBaseAnalyticsManager& m) { m.PauseChanged(paused); });
}

void AnalyticsManager::SendEvent(const AnalyticsEvent& analyticsEvent) {
  ForEach([&](IBaseAnalyticsManager& m) { m.SendEvent(analyticsEvent); });
}

void AnalyticsManager::SendProgressionEvent(const AnalyticsProgressionEvent& analyticsEvent) {
  ForEach([&](IBaseAnalyticsManager& m) { m.SendProgressionEvent(analyticsEvent); });
}

void AnalyticsManager::SendRegistrationCompleted() {
  ForEach([](IBaseAnalyticsManager& m) { m.SendRegistrationCompleted(); });
}

void AnalyticsManager::SendTutorialCompleted() {
  ForEach([](IBaseAnalyticsManager& m) { m.SendTutorialCompleted(); });
}

std::vector<IBaseAnalyticsManager*> AnalyticsManager::Managers() const {
  std::vector<IBaseAnalyticsManager*> live;
  // The pointers are borrowed; fetch the list anew instead of keeping it.
  ForEach([&](IBaseAnalyticsManager& m) { live.push_back(&m); });
  return live;
}

}  // namespace core
