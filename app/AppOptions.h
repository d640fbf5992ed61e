#pragma once
#include <array>
#include <optional>
#include <string>

// What the command line asked for.
struct AppOptions {
  bool headless = false;
  std::optional<long> frames;      // headless: simulate this many frames
  std::optional<double> seconds;   // headless: simulate this much game time
  std::optional<int> matches;      // headless: play this many matches
  std::optional<unsigned long long> seed;
  bool levelsInTurn = false;       // headless matches: match i plays level i (mod the level count)
  std::string dataDir;             // empty: the XDG data dir
  std::string screenshotPath;      // window: write a PNG after `screenshotAfter` seconds and quit
  double screenshotAfter = 2.0;
  std::string layoutPath;          // window: write the UI's laid-out rectangles (JSON) then, too
  std::string liveLayoutPath;      // window: keep rewriting the UI's rectangles there while it runs
  std::optional<std::array<int, 4>> safeInsets;  // window: a notched screen's insets (top, right, bottom, left)
  std::string window;              // a window opened alone over the arena whenever it loads (checks)
  std::string replay;               // play this replay instead of the player (window or headless)
  std::string recordDir;            // headless: also write every match's replay here
  std::string gifPath;              // with --replay in the window: export the match as this GIF, then quit
  bool audio = false;              // headless: open a device and pace frames in real time
  bool autopilot = true;           // headless: the player's character steers itself
  float frameSeconds = 1.f / 60.f; // headless: the length of one simulated frame
  double menuSeconds = 0.5;        // headless matches: time in the menu before play
  float frameJitter = 0;           // headless: each frame lasts up to this much longer (seeded)
  bool verbose = false;            // debug lines in the log
  bool frameStats = false;         // frame time percentiles and the slowest frames' phases at exit
  bool help = false;
  int width = 720;
  int height = 1280;
};
