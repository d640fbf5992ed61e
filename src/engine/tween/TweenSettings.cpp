/*
 * Holds one settings object for the process, built on the first Get(), and passes the tween
 * library's messages to the log under a common prefix.
 */
#include "engine/tween/TweenSettings.h"

#include <string>

#include "engine/platform/Log.h"

namespace engine::detail {

TweenSettings& TweenSettings::Get() {
  static TweenSettings settings;
  return settings;
}

void TweenSettings::LogVerbose(std::string_view line) {
  if (Get().logLevel == TweenLogLevel::Verbose) Log::Info("Tweens: " + std::string(line));
}

void TweenSettings::LogWarning(std::string_view line) {
  if (Get().logLevel != TweenLogLevel::ErrorsOnly) Log::Warning("Tweens: " + std::string(line));
}

// Errors skip the level filter.
void TweenSettings::LogError(std::string_view line) { Log::Error("Tweens: " + std::string(line)); }

}  // namespace engine::detail
