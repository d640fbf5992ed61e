#include <gtest/gtest.h>

#include "engine/platform/Log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Tests read log lines through sinks; keep the console readable.
  engine::Log::SetStderrEnabled(false);
  return RUN_ALL_TESTS();
}
