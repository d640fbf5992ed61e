#pragma once
#include <string>

namespace engine {

// The haptic-feedback plugin of iOS-class devices, as a stand-in: the desktop has no haptics, so
// every call is accepted and logged at debug level ("Haptics: impact light") and remembered for
// checks. Main thread only.
class HapticFeedback {
 public:
  enum class NotificationType { Success, Warning, Error };
  enum class ImpactStyle { Light, Medium, Heavy };

  static bool IsSupported() { return _supported; }
  static void Notification(NotificationType type);
  static void Impact(ImpactStyle style);
  static void Selection();

  // ---- for tests: what the plugin was asked, and a device without haptics
  static int CallCount() { return _calls; }
  static const std::string& LastCall() { return _lastCall; }
  static void SetSupported(bool supported) { _supported = supported; }
  static void ResetCalls();

 private:
  // The browser build buzzes for `milliseconds` through the Vibration API.
  static void Record(std::string call, int milliseconds);

  static inline bool _supported = true;
  static inline int _calls = 0;
  static inline std::string _lastCall;
};

}  // namespace engine
