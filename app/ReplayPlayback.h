#pragma once
#include <cstdio>
#include <optional>
#include <string>

#include "MatchDriver.h"
#include "game/replay/MatchReplay.h"

// Reads the replay a command line names; a file that cannot be played is refused on stderr.
inline std::optional<game::ReplayFile> LoadReplayOrRefuse(const std::string& path) {
  std::string error;
  auto file = game::ReplayFile::Read(path, error);
  if (!file) std::fprintf(stderr, "hotfuse: cannot play the replay %s: %s\n", path.c_str(), error.c_str());
  return file;
}

// A driver for the one replayed match: it starts in the recorded frame and reports the recorded
// seed, so its line reads as the original's.
inline MatchDriver::Settings ReplayDriverSettings(const game::ReplayFile& file, const game::MatchReplay& replay) {
  MatchDriver::Settings settings;
  settings.matches = 1;
  settings.seed = file.seed;
  settings.reseed = false;
  settings.startWhen = [&replay] { return replay.StartDue(); };
  return settings;
}

// The positions digest as the match line carries it.
inline std::string DigestText(std::uint64_t digest) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
  return text;
}

// A match line on stdout, with the digest of every character's positions at every step.
inline void PrintMatchLine(nlohmann::json record, const game::MatchReplay& replay) {
  record["positions"] = DigestText(replay.PositionsDigest());
  std::printf("%s\n", record.dump().c_str());
  std::fflush(stdout);
}
