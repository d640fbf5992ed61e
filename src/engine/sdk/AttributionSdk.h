#pragma once
#include <string>

#include "engine/sdk/AnalyticsJournal.h"

namespace engine {

// Stand-in for an install-attribution SDK: initialised with the app's developer key (no
// conversion listener: the game reads no attribution data back), then started. Journalled under
// "attribution"; the key is a secret and appears there and in the log only masked.
class AttributionSdk {
 public:
  static constexpr const char* SERVICE = "attribution";

  AttributionSdk() : _journal(SERVICE) {}

  // An empty key leaves the SDK uninitialised (logged); a real SDK would reject it too.
  void InitSdk(const std::string& devKey);
  // Starts tracking; before a successful InitSdk it is logged and does nothing.
  void StartSdk();

  bool IsInitialized() const { return _initialized; }
  bool IsStarted() const { return _started; }
  const AnalyticsJournal& Journal() const { return _journal; }

  // "abcd...(20 chars)": enough to tell two keys apart, not enough to use one.
  static std::string MaskKey(const std::string& key);

 private:
  AnalyticsJournal _journal;
  bool _initialized = false;
  bool _started = false;
};

}  // namespace engine
