/*
 * Journals each init and start before checking it, so refused calls are on record too. The two
 * flags only ever go from false to true: a non-empty key sets the first, and starting requires it.
 */
#include "engine/sdk/AttributionSdk.h"

#include "engine/platform/Log.h"

namespace engine {

namespace {
// Keys shorter than this show nothing of themselves.
constexpr size_t SHOWN_CHARS = 4;
constexpr size_t MIN_LENGTH_TO_SHOW = 12;
}  // namespace

std::string AttributionSdk::MaskKey(const std::string& key) {
  // A 12-character key shows its first four characters and its length; an 11-character one gives
  // just "...(11 chars)".
  const std::string shown = key.size() >= MIN_LENGTH_TO_SHOW ? key.substr(0, SHOWN_CHARS) : "";
  return shown + "...(" + std::to_string(key.size()) + " chars)";
}

void AttributionSdk::InitSdk(const std::string& devKey) {
  _journal.Write("init", "", {{"dev_key", MaskKey(devKey)}, {"conversion_listener", false}});
  // An empty key returns without touching the flag, so an earlier successful init still stands.
  if (devKey.empty()) {
    Log::Warning("AttributionSdk: no developer key, not initialised");
    return;
  }
  _initialized = true;
}

void AttributionSdk::StartSdk() {
  _journal.Write("start", "");
  if (!_initialized) {
    Log::Warning("AttributionSdk: start before a successful init, not started");
    return;
  }
  _started = true;
}

}  // namespace engine
