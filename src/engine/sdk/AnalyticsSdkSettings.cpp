/*
 * Supplies the settings from an override if one is set, otherwise from the JSON file in the data
 * dir. Load goes to LoadFile, which reads the text and leaves its checks to FromText. Each step
 * starts from default settings, so any problem ends in a log line and usable values. Nothing is
 * cached: without an override, each Load reads the file again.
 */
#include "engine/sdk/AnalyticsSdkSettings.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/platform/BoundedJson.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
constexpr const char* PREFIX = "AnalyticsSdkSettings: ";

std::optional<AnalyticsSdkSettings>& Override() {
  static std::optional<AnalyticsSdkSettings> value;
  return value;
}
}  // namespace

AnalyticsSdkSettings AnalyticsSdkSettings::Load() {
  if (const auto& value = Override()) return *value;
  return LoadFile(DataDir::File(FILE_NAME));
}

void AnalyticsSdkSettings::SetOverride(std::optional<AnalyticsSdkSettings> settings) { Override() = settings; }

AnalyticsSdkSettings AnalyticsSdkSettings::LoadFile(const std::string& path) {
  AnalyticsSdkSettings settings;
  std::error_code ec;
  // With ec the check does not throw; a path that cannot be examined counts as missing.
  if (!std::filesystem::exists(path, ec)) {
    Log::Info(std::string(PREFIX) + "no " + path + ", defaults used");
    return settings;
  }
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromText(text, path);
}

AnalyticsSdkSettings AnalyticsSdkSettings::FromText(std::string_view text, const std::string& source) {
  AnalyticsSdkSettings settings;
  std::string why;
  const nlohmann::json json = BoundedJson::Parse(text, &why);
  // Covers text that fails to parse as well as valid JSON of another kind, such as an array.
  if (!json.is_object()) {
    Log::Warning(std::string(PREFIX) + source + " is not a JSON object" + (why.empty() ? "" : " (" + why + ")") +
                 ", defaults used");
    return settings;
  }
  if (auto it = json.find("AppEventsInitDelay"); it != json.end()) {
    // The type is tested first because get<double> throws on a string. 0, 2.5 and 3600 are
    // accepted; -1, 3601 and "2" leave the default.
    if (it->is_number() && it->get<double>() >= 0 && it->get<double>() <= MAX_INIT_DELAY)
      settings.AppEventsInitDelay = it->get<float>();
    else
      Log::Warning(std::string(PREFIX) + source + ": AppEventsInitDelay must be a number of seconds from 0 to " +
                   std::to_string(int(MAX_INIT_DELAY)) + ", default used");
  }
  return settings;
}

}  // namespace engine
