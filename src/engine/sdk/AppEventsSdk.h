#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/AnalyticsJournal.h"

namespace engine {

// Stand-in for a social network's app-events SDK. Initialisation is asynchronous like the real
// one: Init returns at once and its callback arrives on the main thread in a later frame, after
// the configured delay (real time). Every call is journalled under "app_events"; queries are not.
class AppEventsSdk {
 public:
  static constexpr const char* SERVICE = "app_events";

  using InitCallback = std::function<void()>;

  // The delay comes from the data dir's analytics settings.
  AppEventsSdk();
  explicit AppEventsSdk(float initDelaySeconds);
  ~AppEventsSdk();
  AppEventsSdk(const AppEventsSdk&) = delete;
  AppEventsSdk& operator=(const AppEventsSdk&) = delete;

  // Starts initialisation; `onInitComplete` (may be empty) runs once it has completed. Init
  // while it is under way adds the callback to the same initialisation; Init once initialised
  // calls back in a later frame without waiting again. Without a running world it completes at
  // once.
  void Init(InitCallback onInitComplete);
  bool IsInitialized() const;
  // Records one activation of the app (a session start).
  void ActivateApp();
  // Logs an app event by name, with no value and no parameters.
  void LogAppEvent(const std::string& name);

  const AnalyticsJournal& Journal() const;

 private:
  struct State;
  static void Complete(const std::shared_ptr<State>& state);

  std::shared_ptr<State> _state;
};

}  // namespace engine
