#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/sdk/AnalyticsJournal.h"
#include "engine/sdk/AnalyticsSdkSettings.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Texts that follow the system language must not depend on the machine running the tests.
  setenv("LC_ALL", "C", 1);
  // Tests read log lines through sinks; keep the console readable.
  engine::Log::SetStderrEnabled(false);
  // Player data stays in memory unless a test binds a file of its own: a test that boots the
  // game must never write to the user's data dir.
  engine::Prefs::Bind("");
  // Likewise what the analytics services were told.
  engine::AnalyticsJournal::Bind("");
  engine::AnalyticsSdkSettings::SetOverride(engine::AnalyticsSdkSettings{});
  return RUN_ALL_TESTS();
}
