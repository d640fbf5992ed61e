// The URL handler gets the address as one argument, whatever characters it holds.
#include "engine/platform/Os.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/LogCapture.h"
#include "support/UrlRecorder.h"

namespace {

TEST(OsUrlTest, TheAddressReachesTheHandlerVerbatimAndNoShellReadsIt) {
  testsupport::UrlRecorder handler;
  // This file would appear only if a shell ran one of the touch commands in the address.
  const std::string marker = handler.dir.File("pwned");
  const std::string url = "market://details?id=com.a;touch " + marker + " $(touch " + marker + ") `id` & 'x'";
  ASSERT_TRUE(engine::Os::OpenUrl(url));
  EXPECT_EQ(handler.Recorded(), "1|" + url);
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(OsUrlTest, AMissingHandlerIsLoggedAndAnswersFalse) {
  testutil::TempDir dir;
  testsupport::LogCapture log;
  // The directory is new and empty, so this path cannot exist.
  engine::Os::SetUrlCommand(dir.File("no-such-handler"));
  EXPECT_FALSE(engine::Os::OpenUrl("market://details?id=x"));
  EXPECT_TRUE(log.Contains("Os: cannot start"));
  // The command is static state: left as it is, it would carry over into later tests in this
  // process.
  engine::Os::SetUrlCommand(engine::Os::DEFAULT_URL_COMMAND);
}

}  // namespace
