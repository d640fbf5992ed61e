#pragma once
// Stands in for the system's URL handler while it lives: a script that records its argument
// count and first argument, read back once the handler has run.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/platform/Os.h"
#include "engine/platform/TempDir.h"

namespace testsupport {

class UrlRecorder {
 public:
  UrlRecorder() {
    const std::string script = dir.File("open-url");
    testutil::WriteFile(script, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n");
    chmod(script.c_str(), 0755);
    engine::Os::SetUrlCommand(script);
  }
  ~UrlRecorder() { engine::Os::SetUrlCommand(engine::Os::DEFAULT_URL_COMMAND); }
  UrlRecorder(const UrlRecorder&) = delete;
  UrlRecorder& operator=(const UrlRecorder&) = delete;

  // "<argument count>|<first argument>", or "" when the handler did not run within 5 s.
  std::string Recorded() const {
    const std::string out = dir.File("open-url.out");
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return testutil::ReadFile(out);
  }

  testutil::TempDir dir;
};

}  // namespace testsupport
