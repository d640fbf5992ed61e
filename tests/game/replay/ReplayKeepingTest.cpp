#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/platform/TempDir.h"
#include "game/replay/MatchReplay.h"

namespace replaykeepingtest {

using game::MatchReplay;
namespace fs = std::filesystem;

void Touch(const std::string& path) { std::ofstream(path) << "x"; }

std::string Numbered(int n) {
  char name[40];
  std::snprintf(name, sizeof name, "match-%06d.hfreplay", n);
  return name;
}

std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// Numbers keep counting past gaps and deletions, and only the newest numbered replays are kept;
// anything else in the folder is left alone.
TEST(ReplayKeepingTest, NewestReplaysAreKeptAndNumberingRunsOn) {
  testutil::TempDir dir;
  EXPECT_EQ(fs::path(MatchReplay::NextPath(dir.path(), "match-")).filename(), "match-000001.hfreplay");
  for (int n : {1, 2, 3, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 1000000})
    Touch(dir.File(Numbered(n)));
  Touch(dir.File("notes.txt"));
  Touch(dir.File("match-abc.hfreplay"));
  Touch(dir.File("replay-000002.hfreplay"));  // saved by hand beside a GIF: never pruned here
  EXPECT_EQ(fs::path(MatchReplay::NextPath(dir.path(), "match-")).filename(), "match-1000001.hfreplay");

  MatchReplay::Prune(dir.path(), 20);
  const std::set<std::string> names = Names(dir.path());
  for (int gone : {1, 2, 3}) EXPECT_FALSE(names.count(Numbered(gone))) << gone;
  EXPECT_TRUE(names.count("match-000005.hfreplay"));
  EXPECT_TRUE(names.count("match-1000000.hfreplay"));
  EXPECT_TRUE(names.count("notes.txt"));
  EXPECT_TRUE(names.count("match-abc.hfreplay"));
  EXPECT_TRUE(names.count("replay-000002.hfreplay"));
  EXPECT_EQ(names.size(), 20u + 3u);
}

}  // namespace replaykeepingtest
