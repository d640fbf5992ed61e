/*
 * Drives the process-wide log against files in a temporary folder, checking size limits, links,
 * descriptor flags and the cutting of long records. Since the log is static, the fixture silences
 * stderr before each test and undoes both settings afterwards.
 */
#include "engine/platform/Log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/TempDir.h"

namespace fs = std::filesystem;
using engine::Log;
using testutil::ReadFile;
using testutil::WriteFile;

namespace {

// TearDown runs before the members are destroyed, so the log lets go of its file while the folder
// still exists.
class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetStderrEnabled(false); }
  void TearDown() override {
    Log::OpenFile("");
    Log::SetStderrEnabled(true);
  }
  testutil::TempDir dir;
  std::string file = dir.File("hotfuse.log");
};

// The file never passes its size; one old file is kept, the oldest lines go.
TEST_F(LogFileTest, RollsOverAtAFixedSizeKeepingOneOldFile) {
  constexpr long long MAX = 1000;
  WriteFile(file, std::string(900, 'x') + "\n");  // a previous run's lines count too
  ASSERT_TRUE(Log::OpenFile(file, MAX));
  const std::string line(99, 'a');  // 100 bytes with its newline
  // The 35 lines come to at least 3500 bytes, more than two files of 1000 can hold, so the earlier
  // run's x line has to be dropped.
  for (int i = 0; i < 35; ++i) Log::Info(std::to_string(i % 10) + line.substr(1));
  Log::OpenFile("");
  EXPECT_LE(fs::file_size(file), MAX);
  EXPECT_LE(fs::file_size(file + ".1"), MAX);
  EXPECT_FALSE(fs::exists(file + ".2"));
  const std::string newest = ReadFile(file);
  // The last line is i = 34 and begins with 34 % 10 = 4, exactly 100 bytes before the end.
  EXPECT_EQ(newest.substr(newest.size() - 100, 1), "4") << "the last line written is in the current file";
  EXPECT_EQ(ReadFile(file + ".1").find('x'), std::string::npos) << "the oldest file was dropped";
}

TEST_F(LogFileTest, ALinkAtTheLogFileIsNotFollowed) {
  const std::string outside = dir.File("outside.txt");
  WriteFile(outside, "keep");
  fs::create_symlink(outside, file);
  EXPECT_FALSE(Log::OpenFile(file));
  Log::Error("never written");
  EXPECT_EQ(ReadFile(outside), "keep");
}

TEST_F(LogFileTest, TheFileIsNotInheritedByProgramsTheGameStarts) {
  ASSERT_TRUE(Log::OpenFile(file));
  const std::string fdDir = "/proc/self/fd";
  bool found = false;
  for (const auto& entry : fs::directory_iterator(fdDir)) {
    std::error_code ec;
    if (fs::read_symlink(entry.path(), ec) != fs::path(file)) continue;
    found = true;
    const int fd = std::stoi(entry.path().filename().string());
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
  }
  // Without this the test would pass when no descriptor matched the log file.
  EXPECT_TRUE(found);
}

TEST(LogShortenedTest, LongRecordsAreCutAndSayHowLongTheyWere) {
  EXPECT_EQ(Log::Shortened("short", 10), "short");
  // With no limit given, the cut falls at RECORD_CHARS, and the suffix reports the full length of
  // 5000.
  const std::string cut = Log::Shortened(std::string(5000, 'r'));
  EXPECT_EQ(cut, std::string(Log::RECORD_CHARS, 'r') + "... (5000 bytes)");
}

}  // namespace
