/*
 * Reads the house-ad network's settings from JSON and command-line flags, and writes them back as
 * JSON. One table ties each member to its flag, type and range, and every lookup, check and export
 * goes through it. A load merges three layers, the later winning: the process-wide AutoClose
 * default, the file, then the flags; members named by none keep the struct's own initial values.
 * Flags and the AutoClose default are process-wide state without a lock, and they affect only
 * loads made after they are set.
 */
#include "engine/sdk/AdNetworkSettings.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <variant>

#include "engine/math/FloatChars.h"
#include "engine/platform/BoundedJson.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"

namespace engine::sdk {

namespace {

using Target = std::variant<double AdNetworkSettings::*, int AdNetworkSettings::*, bool AdNetworkSettings::*,
                            std::uint64_t AdNetworkSettings::*>;

// The type of the target picks the rule a value is checked by. The limits are read for int and
// double members only, so the bool and 64-bit rows leave them at 0.
struct Field {
  const char* member;
  const char* flag;
  Target target;
  double min, max;  // numbers only
};

constexpr double kForever = 24 * 3600.0;
// Small enough for an int, so a count that passes the range check can be narrowed without loss.
constexpr double kMaxCount = 1e6;

// The member text is the key in the file, in the flag overrides and in the exported JSON, and the
// row order is the export order. A new setting needs a row here and a line in FlagsUsage. The
// banner interval starts at 1, which rules out reloading with no pause.
const Field kFields[] = {
    {"InitDelay", "--ads-init-delay", &AdNetworkSettings::InitDelay, 0, kForever},
    {"LoadDelay", "--ads-load-delay", &AdNetworkSettings::LoadDelay, 0, kForever},
    {"BannerRefreshInterval", "--ads-banner-refresh", &AdNetworkSettings::BannerRefreshInterval, 1, kForever},
    {"FillRate", "--ads-fill", &AdNetworkSettings::FillRate, 0, 1},
    {"LoadFailures", "--ads-load-failures", &AdNetworkSettings::LoadFailures, 0, kMaxCount},
    {"DisplayFailureRate", "--ads-display-fail", &AdNetworkSettings::DisplayFailureRate, 0, 1},
    {"DisplayFailures", "--ads-display-failures", &AdNetworkSettings::DisplayFailures, 0, kMaxCount},
    {"InterstitialDuration", "--ads-interstitial-seconds", &AdNetworkSettings::InterstitialDuration, 0, kForever},
    {"RewardedDuration", "--ads-rewarded-seconds", &AdNetworkSettings::RewardedDuration, 0, kForever},
    {"ConsentApplies", "--ads-consent", &AdNetworkSettings::ConsentApplies, 0, 0},
    {"AutoClose", "--ads-auto-close", &AdNetworkSettings::AutoClose, 0, 0},
    {"Seed", "--ads-seed", &AdNetworkSettings::Seed, 0, 0},
};

bool& DefaultAutoClose() {
  static bool autoClose = true;
  return autoClose;
}

// Accepted flag values, keyed by member name rather than by flag so they can be laid straight over
// the file's object. Being local to the function, it is created on first use, whatever the order
// of static initialisation.
nlohmann::json& FlagOverrides() {
  static nlohmann::json overrides = nlohmann::json::object();
  return overrides;
}

const Field* FieldByMember(const std::string& member) {
  for (const Field& f : kFields)
    if (member == f.member) return &f;
  return nullptr;
}

const Field* FieldByFlag(const std::string& flag) {
  for (const Field& f : kFields)
    if (flag == f.flag) return &f;
  return nullptr;
}

// Stores `value` into the field, or answers why it does not fit.
std::string Assign(AdNetworkSettings& s, const Field& f, const nlohmann::json& value) {
  // The variant's member-pointer type selects the overload. An empty answer means stored; any
  // other text is the reason, and the settings are then unchanged.
  struct Visitor {
    AdNetworkSettings& s;
    const Field& f;
    const nlohmann::json& v;
    std::string operator()(bool AdNetworkSettings::*m) const {
      if (!v.is_boolean()) return "expects true or false";
      s.*m = v.get<bool>();
      return "";
    }
    std::string operator()(std::uint64_t AdNetworkSettings::*m) const {
      // This tests how the number is stored, not only its sign: the parser keeps non-negative
      // whole numbers as unsigned, and FlagValue casts to match.
      if (!v.is_number_unsigned()) return "expects a whole number of at least 0";
      s.*m = v.get<std::uint64_t>();
      return "";
    }
    std::string operator()(int AdNetworkSettings::*m) const {
      if (!v.is_number_integer()) return "expects a whole number";
      // Checked as a 64-bit value before narrowing, so 5000000000 is refused instead of being cut
      // down to an int. An unsigned value too large for long long turns negative, as
      // 18446744073709551615 becomes -1, and falls below the minimum of 0.
      const auto n = v.get<long long>();
      if (n < f.min || n > f.max) return "out of range";
      s.*m = static_cast<int>(n);
      return "";
    }
    std::string operator()(double AdNetworkSettings::*m) const {
      if (!v.is_number()) return "expects a number";
      const double d = v.get<double>();
      // The finite test is needed for NaN, which compares false with both limits and would
      // otherwise pass.
      if (!std::isfinite(d) || d < f.min || d > f.max) return "out of range";
      s.*m = d;
      return "";
    }
  };
  return std::visit(Visitor{s, f, value}, f.target);
}

// The JSON value a flag's text stands for: yes/no/true/false, whole numbers, other numbers.
nlohmann::json FlagValue(const Field& f, const std::string& text) {
  // Text that fits neither answer, including "Yes" with a capital, is returned as a string, so
  // Assign refuses it with its usual message.
  if (std::holds_alternative<bool AdNetworkSettings::*>(f.target)) {
    if (text == "yes" || text == "true" || text == "1") return true;
    if (text == "no" || text == "false" || text == "0") return false;
    return text;
  }
  long long whole = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
  // The whole text must be consumed: "2.5" stops at the point and goes on to the float reader.
  if (ec == std::errc() && ptr == text.data() + text.size()) {
    // Stored as unsigned so that "7" suits the seed, which refuses signed values. "-3" stays
    // signed and is turned down there.
    if (whole >= 0) return static_cast<std::uint64_t>(whole);
    return whole;
  }
  double number = 0;
  auto [dptr, dec] = FloatFromChars(text.data(), text.data() + text.size(), number);
  if (dec == std::errc() && dptr == text.data() + text.size()) return number;
  // Not a number at all; as a string it is refused by every numeric rule in Assign.
  return text;
}

void LogProblems(const std::string& path, const std::vector<std::string>& problems) {
  for (const std::string& p : problems) Log::Warning("AdMediation: " + path + ": " + p);
}

}  // namespace

// Neither logs nor looks at flags; problems are appended to the caller's list. One bad member does
// not stop the others: a FillRate of 1.5 adds "FillRate: out of range; default kept" and reading
// goes on.
AdNetworkSettings AdNetworkSettings::FromJson(const nlohmann::json& json, std::vector<std::string>& problems) {
  AdNetworkSettings s;
  if (!json.is_object()) {
    problems.push_back("expects an object; defaults used");
    return s;
  }
  for (auto it = json.begin(); it != json.end(); ++it) {
    const Field* f = FieldByMember(it.key());
    if (!f) {
      problems.push_back(it.key() + ": unknown member");
      continue;
    }
    const std::string why = Assign(s, *f, it.value());
    if (!why.empty()) problems.push_back(it.key() + ": " + why + "; default kept");
  }
  return s;
}

// An ordered object keeps the keys in table order, where the plain json type would sort them by
// name.
nlohmann::ordered_json AdNetworkSettings::ToJson() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const Field& f : kFields)
    std::visit([&](auto member) { out[f.member] = this->*member; }, f.target);
  return out;
}

AdNetworkSettings AdNetworkSettings::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Info("AdMediation: no " + path + ", house-ad defaults");
    // A missing file still takes the common path with an empty object, so flags and the AutoClose
    // default apply to it as well.
    return FromFileJson(nlohmann::json::object(), path);
  }
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadText(text, path);
}

AdNetworkSettings AdNetworkSettings::LoadText(std::string_view text, const std::string& source) {
  std::string why;
  nlohmann::json file = BoundedJson::Parse(text, &why);
  // Valid JSON with another root, such as an array, is turned down here too; the parser then has
  // no reason to give and the log line omits it.
  if (file.is_discarded() || !file.is_object()) {
    Log::Warning("AdMediation: " + source + " is not a JSON object" + (why.empty() ? "" : " (" + why + ")") +
                 "; house-ad defaults");
    // The merge that follows needs an object, since update throws on any other type.
    file = nlohmann::json::object();
  }
  return FromFileJson(file, source);
}

AdNetworkSettings AdNetworkSettings::FromFileJson(const nlohmann::json& file, const std::string& source) {
  // Lowest layer first, as each update overwrites equal keys. With a default of true, a file
  // saying false and the flag "--ads-auto-close yes", the result is true. A file value replaced by
  // a flag is never checked, so it is not reported either.
  nlohmann::json merged = {{"AutoClose", DefaultAutoClose()}};
  merged.update(file);
  merged.update(FlagOverrides());
  std::vector<std::string> problems;
  AdNetworkSettings s = FromJson(merged, problems);
  LogProblems(source, problems);
  return s;
}

AdNetworkSettings AdNetworkSettings::LoadFromDataDir() { return Load(DataDir::File(FILE_NAME)); }

bool AdNetworkSettings::IsFlag(const std::string& flag) { return FieldByFlag(flag) != nullptr; }

bool AdNetworkSettings::ApplyFlag(const std::string& flag, const std::string& value, std::string& error) {
  const Field* f = FieldByFlag(flag);
  if (!f) {
    error = "unknown option " + flag;
    return false;
  }
  // A throwaway target: assigning to it runs the same checks a load would, so only values that fit
  // reach the overrides.
  AdNetworkSettings probe;
  const nlohmann::json parsed = FlagValue(*f, value);
  const std::string why = Assign(probe, *f, parsed);
  if (!why.empty()) {
    error = flag + " " + why;
    return false;
  }
  // Repeating a flag replaces its earlier value. Settings that are already loaded do not change,
  // so apply flags before loading.
  FlagOverrides()[f->member] = parsed;
  return true;
}

// Written by hand, so names, ranges and meanings must be kept in step with the table.
const char* AdNetworkSettings::FlagsUsage() {
  return "  --ads-init-delay S    house ads: seconds until the ad SDK is initialised\n"
         "  --ads-load-delay S    house ads: seconds every ad load takes\n"
         "  --ads-banner-refresh S  house ads: seconds between banner reloads\n"
         "  --ads-fill RATE       house ads: chance 0..1 that a load brings an ad\n"
         "  --ads-load-failures N house ads: the first N loads of each ad unit fail\n"
         "  --ads-display-fail RATE  house ads: chance 0..1 that showing an ad fails\n"
         "  --ads-display-failures N  house ads: the first N shows fail\n"
         "  --ads-interstitial-seconds S  house ads: interstitial countdown\n"
         "  --ads-rewarded-seconds S  house ads: rewarded countdown\n"
         "  --ads-consent yes|no  house ads: consent rules apply to this user\n"
         "  --ads-auto-close yes|no  house ads: ads close when their countdown ends\n"
         "  --ads-seed N          house ads: seed of the network's own draws\n";
}

// A file or a flag that names AutoClose still wins over this.
void AdNetworkSettings::SetDefaultAutoClose(bool autoClose) { DefaultAutoClose() = autoClose; }

// Drops the overrides for later loads; the AutoClose default stays as it was set.
void AdNetworkSettings::ClearFlags() { FlagOverrides() = nlohmann::json::object(); }

}  // namespace engine::sdk
