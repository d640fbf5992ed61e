/*
 * Turns the argument list into an AppOptions, or into one error line naming the flag and what it
 * takes. ParseCommandLine walks the list: plain switches set a field, while flags with a value go
 * through its `take` helper, which hands the next argument to a small parser that must consume the
 * whole text. Flags it does not know itself are offered to AdNetworkSettings, which receives the
 * value in place of AppOptions. The first fault ends parsing, so a caller gets complete options or
 * none. UsageText joins the game's help with that of the ad flags.
 */
#include "CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "engine/sdk/AdNetworkSettings.h"

namespace {

// True when the whole text is one number: "12" passes, "12a" and "" do not. `out` may already be
// overwritten when this returns false, so callers pass a local or drop the result on failure.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  // strtod on an empty text stops at its terminator straight away, which the check below would
  // take for a complete number 0.
  if (text.empty()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    char* end = nullptr;
    // strtod also reads "nan" and "inf", so each caller that takes a floating-point value has to
    // bound it.
    out = static_cast<T>(std::strtod(text.c_str(), &end));
    return end && *end == '\0';
  } else {
    // from_chars takes no leading space or plus sign, and for an unsigned type no minus either. A
    // value too large for T comes back as an error code instead of wrapping.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
  }
}

// Every number an option takes has a range: what lies outside is a typo or an attack, and would
// otherwise wrap, never end, or reach the GL driver.
constexpr long MAX_FRAMES = 100'000'000;
// At the default frame of 1/60 s this makes 60,000,000 frames, still below MAX_FRAMES.
constexpr double MAX_SECONDS = 1'000'000;
constexpr int MAX_MATCHES = 100'000;
constexpr double MAX_AFTER = 3600;
// Both ends are allowed, and the same pair bounds width and height: 64x4096 passes, 63x4096 does
// not.
constexpr int MIN_SIDE = 64, MAX_SIDE = 4096;

// The value when `text` is a number from min to max (NaN and infinities are outside every range).
template <class T>
bool ParseInRange(const std::string& text, T min, T max, T& out) {
  T value{};
  // The range test is a negated "inside", not "below or above": NaN fails every comparison, so
  // value < min || value > max would let it through.
  if (!ParseNumber(text, value) || !(value >= min && value <= max)) return false;
  // Written only on success, so a default already in `out` survives a rejected value.
  out = value;
  return true;
}

// Splits at the first x: "720x1280" gives 720 and 1280, while "720x12x8" leaves "12x8" for the
// height and is refused. `w` may be set although the height then fails.
bool ParseSize(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  return x != std::string::npos && ParseInRange(text.substr(0, x), MIN_SIDE, MAX_SIDE, w) &&
         ParseInRange(text.substr(x + 1), MIN_SIDE, MAX_SIDE, h);
}

// Text for the error messages: Range(1, 100000) gives " from 1 to 100000". Bounds are cut to whole
// numbers, so a fractional limit has to be spelled out by the caller, as --frame-seconds does.
std::string Range(double min, double max) {
  auto text = [](double v) { return std::to_string(static_cast<long long>(v)); };
  return " from " + text(min) + " to " + text(max);
}

// Four whole pixel counts, comma separated.
bool ParseInsets(const std::string& text, std::array<int, 4>& out) {
  size_t start = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    // The last piece runs to the end of the text instead of the next comma. With "1,2,3,4,5" it is
    // "4,5", which is no number, so a fifth value is refused; with "1,2" the second search finds
    // no comma and fails.
    const size_t end = i + 1 < out.size() ? text.find(',', start) : text.size();
    if (end == std::string::npos || !ParseNumber(text.substr(start, end - start), out[i]) || out[i] < 0) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

// Declared ahead so that UsageText can call it; the definition below keeps the internal linkage
// given here.
static const char* BaseUsage();

const char* UsageText() {
  // Built on the first call and kept for the life of the program, which keeps the returned pointer
  // valid after the function ends.
  static const std::string text = std::string(BaseUsage()) + engine::sdk::AdNetworkSettings::FlagsUsage();
  return text.c_str();
}

const char* BaseUsage() {
  return "usage: hotfuse [options]\n"
         "  --headless            run without a window (an autopilot plays)\n"
         "  --frames N            headless: simulate N frames, then exit\n"
         "  --seconds S           headless: simulate S seconds of game time, then exit (with\n"
         "                        --matches: stop there, reporting the matches finished by then)\n"
         "  --matches N           headless: play N matches, one JSON line each\n"
         "  --seed S              seed the shared random generator (repeatable runs)\n"
         "  --levels-in-turn      with --matches: match i plays level i, round the level list\n"
         "  --data-dir DIR        keep player data and logs in DIR\n"
         "  --screenshot FILE     window: write a PNG of the window and quit\n"
         "  --after SECONDS       with --screenshot: wait this long first (default 2)\n"
         "  --dump-layout FILE    window: with --screenshot, or alone after --after seconds, write\n"
         "                        the laid-out UI rectangles as JSON (then quit)\n"
         "  --live-layout FILE    window: rewrite the laid-out UI rectangles there a few times a\n"
         "                        second while the game runs (checks that drive the window);\n"
         "                        creating FILE.want asks for FILE.shot.png and .shot.json\n"
         "  --size WxH            window size in pixels (default 720x1280)\n"
         "  --safe-insets T,R,B,L window: pixels of the screen kept clear (a notch, rounded corners)\n"
         "  --window CLASS        open this window alone over the arena whenever it loads\n"
         "  --replay FILE         play a recorded match back (window, or its line headless)\n"
         "  --record DIR          headless: also write every match's replay into DIR\n"
         "  --gif FILE            with --replay: export the replayed match as a GIF and quit\n"
         "  --audio               headless: open an audio device and run in real time\n"
         "  --no-autopilot        headless: the player's character stands still, as with no input\n"
         "  --frame-seconds S     headless: simulate frames S seconds long (default 1/60), as a\n"
         "                        slow window would\n"
         "  --menu-seconds S      headless matches: wait S seconds in the menu before play (0.5)\n"
         "  --frame-jitter S      headless: each frame lasts a random 0 to S seconds longer (S at\n"
         "                        most 1), drawn from --seed, as a busy machine's window would\n"
         "  --verbose             log debug lines too (every sound started, with its time) and show\n"
         "                        every line on the terminal, not just warnings and errors\n"
         "  --frame-stats         at exit, print frame time median, p95, p99 and the slowest\n"
         "                        frames' phases (simulation, ui, render, swap) as JSON on stderr\n"
         "  --help                show this text\n";
}

// `args` must not include the program's name, since the first entry is already read as a flag. A
// repeated flag overwrites the earlier one: --frames 10 --frames 20 gives 20. `error` is
// meaningful when none is returned.
std::optional<AppOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Takes the flag's value; false when it is missing or `parse` rejects it.
    auto take = [&](auto&& parse) {
      if (i + 1 >= args.size()) return false;
      // Advancing `i` here keeps the loop from reading the value as a flag. The next argument is
      // taken whatever it looks like, so in "--seed --headless" the second word is the seed's
      // value and is refused as a number.
      return bool(parse(args[++i]));
    };
    bool ok = true;
    std::string expects;
    if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--audio") {
      o.audio = true;
    } else if (flag == "--no-autopilot") {
      o.autopilot = false;
    } else if (flag == "--verbose") {
      o.verbose = true;
    } else if (flag == "--frame-stats") {
      o.frameStats = true;
    } else if (flag == "--levels-in-turn") {
      o.levelsInTurn = true;
    } else if (flag == "--help") {
      o.help = true;
    } else if (flag == "--frames") {
      expects = "a whole number" + Range(0, MAX_FRAMES);
      // The comma expression stores the value and then yields true, so the result does not hang on
      // what was stored. The same form in --frame-jitter is what lets a value of 0 through.
      ok = take([&](const std::string& v) { long n; return ParseInRange(v, 0L, MAX_FRAMES, n) && (o.frames = n, true); });
    } else if (flag == "--frame-seconds") {
      expects = "a frame length in seconds, above 0 and at most 0.25";
      // Tested by hand because the lower end is exclusive: the headless runner divides the
      // requested seconds by this length, so 0 must not pass. NaN fails s > 0.
      ok = take([&](const std::string& v) {
        float s;
        return ParseNumber(v, s) && s > 0 && s <= 0.25f && (o.frameSeconds = s, true);
      });
    } else if (flag == "--frame-jitter") {
      expects = "a number of seconds from 0 to 1";
      ok = take([&](const std::string& v) {
        float s;
        return ParseNumber(v, s) && s >= 0 && s <= 1 && (o.frameJitter = s, true);
      });
    } else if (flag == "--menu-seconds") {
      expects = "a number of seconds from 0 to 600";
      ok = take([&](const std::string& v) {
        double s;
        return ParseNumber(v, s) && s >= 0 && s <= 600 && (o.menuSeconds = s, true);
      });
    } else if (flag == "--seconds") {
      expects = "a number of seconds" + Range(0, MAX_SECONDS);
      ok = take([&](const std::string& v) { double s; return ParseInRange(v, 0.0, MAX_SECONDS, s) && (o.seconds = s, true); });
    } else if (flag == "--matches") {
      expects = "a whole number" + Range(1, MAX_MATCHES);
      ok = take([&](const std::string& v) { int n; return ParseInRange(v, 1, MAX_MATCHES, n) && (o.matches = n, true); });
    } else if (flag == "--seed") {
      expects = "a whole number";
      // Any value of the unsigned type is a valid seed, so there is no range; "-1" is refused, not
      // wrapped to the largest number.
      ok = take([&](const std::string& v) { unsigned long long s; return ParseNumber(v, s) && (o.seed = s, true); });
    } else if (flag == "--data-dir") {
      expects = "a folder";
      // The text is stored before it is tested. That is harmless, as an empty one makes the whole
      // parse return none.
      ok = take([&](const std::string& v) { o.dataDir = v; return !v.empty(); });
    } else if (flag == "--screenshot") {
      expects = "a file name";
      ok = take([&](const std::string& v) { o.screenshotPath = v; return !v.empty(); });
    } else if (flag == "--after") {
      expects = "a number of seconds" + Range(0, MAX_AFTER);
      ok = take([&](const std::string& v) { return ParseInRange(v, 0.0, MAX_AFTER, o.screenshotAfter); });
    } else if (flag == "--dump-layout") {
      expects = "a file name";
      ok = take([&](const std::string& v) { o.layoutPath = v; return !v.empty(); });
    } else if (flag == "--live-layout") {
      expects = "a file name";
      ok = take([&](const std::string& v) { o.liveLayoutPath = v; return !v.empty(); });
    } else if (flag == "--safe-insets") {
      expects = "four pixel counts TOP,RIGHT,BOTTOM,LEFT";
      ok = take([&](const std::string& v) {
        std::array<int, 4> a{};
        // Parsed into a local array first, so the option becomes set when all four counts are
        // good.
        return ParseInsets(v, a) && (o.safeInsets = a, true);
      });
    } else if (flag == "--window") {
      expects = "a window class name";
      ok = take([&](const std::string& v) { o.window = v; return !v.empty(); });
    } else if (flag == "--replay") {
      expects = "a replay file";
      ok = take([&](const std::string& v) { o.replay = v; return !v.empty(); });
    } else if (flag == "--record") {
      expects = "a folder";
      ok = take([&](const std::string& v) { o.recordDir = v; return !v.empty(); });
    } else if (flag == "--gif") {
      expects = "a file name";
      ok = take([&](const std::string& v) { o.gifPath = v; return !v.empty(); });
    } else if (flag == "--size") {
      expects = "WIDTHxHEIGHT, each" + Range(MIN_SIDE, MAX_SIDE);
      ok = take([&](const std::string& v) { return ParseSize(v, o.width, o.height); });
    } else if (engine::sdk::AdNetworkSettings::IsFlag(flag)) {
      // The `take` helper is not used here because ApplyFlag words its own error, which the
      // general "takes" message below would replace.
      if (i + 1 >= args.size()) {
        error = flag + " takes a value";
        return std::nullopt;
      }
      if (!engine::sdk::AdNetworkSettings::ApplyFlag(flag, args[++i], error)) return std::nullopt;
    } else {
      error = "unknown option " + flag;
      return std::nullopt;
    }
    if (!ok) {
      // For --size this reads "--size takes WIDTHxHEIGHT, each from 64 to 4096". A missing value
      // and a bad one give the same text.
      error = flag + " takes " + expects;
      return std::nullopt;
    }
  }
  // Options are not checked against one another here: --gif without --replay parses, and so does
  // --frames without --headless.
  return o;
}
