#pragma once

namespace core {

class AnalyticsEvent;
class AnalyticsProgressionEvent;

// An adapter over one analytics service. Sends are fire-and-forget: no result, no retry here.
class IBaseAnalyticsManager {
 public:
  virtual ~IBaseAnalyticsManager() = default;

  virtual void Init() = 0;
  virtual void SendEvent(const AnalyticsEvent& analyticsEvent) = 0;
  virtual void SendProgressionEvent(const AnalyticsProgressionEvent& analyticsEvent) = 0;
  virtual void SendRegistrationCompleted() = 0;
  virtual void SendTutorialCompleted() = 0;
  // The application went to the background (true) or came back (false).
  virtual void PauseChanged(bool pauseStatus) = 0;
};

}  // namespace core
