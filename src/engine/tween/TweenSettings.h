#pragma once
#include <string_view>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine::detail {

// Library-wide settings, set once at boot through Tweens::Init.
struct TweenSettings {
  bool recycleAllByDefault = false;
  bool useSafeMode = true;
  TweenLogLevel logLevel = TweenLogLevel::Default;
  Ease defaultEase = Ease::OutQuad;

  static TweenSettings& Get();
  // The library's diagnostics, filtered by logLevel.
  static void LogVerbose(std::string_view line);
  static void LogWarning(std::string_view line);
  static void LogError(std::string_view line);
};

}  // namespace engine::detail
