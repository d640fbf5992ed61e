#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

// How the local house-ad network behaves, so every path of an ad integration can be exercised
// on a desktop: load time, fill, forced failures, how long an ad stays on screen. Read from
// "<data-dir>/ads.json" (members named as the fields below) with command-line flags on top.
// Times are real seconds; rates are probabilities in [0, 1].
struct AdNetworkSettings {
  static constexpr const char* FILE_NAME = "ads.json";

  double InitDelay = 0.5;           // SDK initialisation
  double LoadDelay = 1.0;           // every ad load, banners too
  double BannerRefreshInterval = 30;
  double FillRate = 1.0;            // chance that a load brings an ad; else it fails with "no fill"
  int LoadFailures = 0;             // the first N loads of each ad unit fail (network error)
  double DisplayFailureRate = 0;    // chance that showing a ready ad fails
  int DisplayFailures = 0;          // the first N shows fail to display
  double InterstitialDuration = 5;  // countdown before the close button
  double RewardedDuration = 10;     // countdown until the reward
  bool ConsentApplies = false;      // the configuration reports that consent rules apply
  bool AutoClose = true;            // ads close themselves when the countdown ends (headless)
  std::uint64_t Seed = 0;           // the network's own draws, apart from the game's generator

  // Members present in `json` overwrite the defaults; a member of the wrong type or out of range
  // keeps its default and adds a line to `problems`. Unknown members are reported too.
  static AdNetworkSettings FromJson(const nlohmann::json& json, std::vector<std::string>& problems);
  nlohmann::ordered_json ToJson() const;

  // The settings file (a missing file is one line; unreadable text or bad members are logged and
  // the defaults stand), then the command-line overrides.
  static AdNetworkSettings Load(const std::string& path);
  // Load() on text already read; `source` names it in the log.
  static AdNetworkSettings LoadText(std::string_view text, const std::string& source);
  // Load() on "<data-dir>/ads.json".
  static AdNetworkSettings LoadFromDataDir();

  // ---- command line: "--ads-fill 0.5", "--ads-consent yes" ...
  // Whether `flag` is one of ours (each takes one value).
  static bool IsFlag(const std::string& flag);
  // Records the override for Load(); false with `error` set when the value does not fit.
  static bool ApplyFlag(const std::string& flag, const std::string& value, std::string& error);
  // Usage lines for the flags, ready to append to a help text.
  static const char* FlagsUsage();
  static void ClearFlags();
  // What Load() assumes for AutoClose when neither the file nor a flag says: a player at a window
  // closes ads with the close button, a headless run lets them close themselves.
  static void SetDefaultAutoClose(bool autoClose);

 private:
  // The file's members over the defaults, then the command-line overrides.
  static AdNetworkSettings FromFileJson(const nlohmann::json& file, const std::string& source);
};

}  // namespace engine::sdk
