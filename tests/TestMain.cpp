#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Texts that follow the system language must not depend on the machine running the tests.
  setenv("LC_ALL", "C", 1);
  // Tests read log lines through sinks; keep the console readable.
  engine::Log::SetStderrEnabled(false);
  return RUN_ALL_TESTS();
}
