#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How the analytics stand-ins behave, from "<data dir>/analytics.json" so that a tester can
// slow them down without a rebuild:
//   { "AppEventsInitDelay": 2.5 }   real seconds the app-events SDK takes to initialise
// A missing or malformed file, or a member of the wrong type, is logged and its defaults stand.
struct AnalyticsSdkSettings {
  static constexpr const char* FILE_NAME = "analytics.json";

  float AppEventsInitDelay = 0.f;

  // From the data dir's file, unless overridden.
  static AnalyticsSdkSettings Load();
  // Stands for the file from now on (tests: no stand-in reads the user's data dir); nullopt
  // goes back to the file.
  static void SetOverride(std::optional<AnalyticsSdkSettings> settings);
  static AnalyticsSdkSettings LoadFile(const std::string& path);
  // The file's rules on text already read; `source` names it in the log.
  static AnalyticsSdkSettings FromText(std::string_view text, const std::string& source);

  // A longer start-up than this is a typo, not a slow network.
  static constexpr double MAX_INIT_DELAY = 3600;
};

}  // namespace engine
