/*
 * Supplies the analytics settings either from an in-process override or from a JSON file, which is
 * read afresh on each Load without an override. LoadFile starts from the defaults and replaces a
 * value only after checking it, so problems with the file end in a log line and usable settings.
 */
#include "engine/sdk/AnalyticsSdkSettings.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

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
  // With an error code the existence check does not throw; a path that cannot be examined is
  // treated as absent.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    Log::Info(std::string(PREFIX) + "no " + path + ", defaults used");
    return settings;
  }
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // Malformed text parses to a discarded value, which is not an object either, so this one test
  // covers both bad syntax and a wrong top-level type.
  if (!json.is_object()) {
    Log::Warning(std::string(PREFIX) + path + " is not a JSON object, defaults used");
    return settings;
  }
  if (auto it = json.find("AppEventsInitDelay"); it != json.end()) {
    // is_number has to come first, because get<double> throws on a string. Zero is accepted; -1
    // keeps the default.
    if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0)
      settings.AppEventsInitDelay = it->get<float>();
    else
      Log::Warning(std::string(PREFIX) + path + ": AppEventsInitDelay must be a number of seconds >= 0, " +
                   "default used");
  }
  return settings;
}

}  // namespace engine
