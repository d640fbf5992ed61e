// Reporting one publisher event through the fan-out to all three analytics services, with the
// services writing their journal files (the real cost) and keeping lines in memory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/analytics/AnalyticsManager.h"
#include "core/analytics/VelmoIntegrationManager.h"
#include "core/data/static/StaticDataContainer.h"
#include "core/managers/GameManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Network.h"
#include "engine/sdk/AnalyticsJournal.h"
#include "engine/sdk/AnalyticsSdkSettings.h"

namespace {

struct Reporting {
  // `dir` empty keeps the journals in memory.
  explicit Reporting(const std::string& dir) {
    engine::Log::SetStderrEnabled(false);
    engine::AnalyticsSdkSettings::SetOverride(engine::AnalyticsSdkSettings{});
    engine::AnalyticsJournal::Bind(dir);
    // Reachability is read per ad event; the interfaces are read as the game would.
    engine::Network::SetReachabilityOverride(std::nullopt);
    registry = engine::GameObject::Create("GameManager")->AddComponent<core::GameManager>();
    registry->AddManager(std::make_unique<core::StaticDataContainer>())->AnalyticsParams.Appsflyer.DevKey = "bench-key";
    registry->AddManager<core::AnalyticsManager>();
    velmo = registry->AddManager<core::VelmoIntegrationManager>();
    world.Tick(0.02f);  // the app-events SDK completes its initialisation
    world.Tick(0.02f);
  }

  engine::World world;
  core::GameManager* registry = nullptr;
  core::VelmoIntegrationManager* velmo = nullptr;
};

std::string BenchDir() {
  const auto dir = std::filesystem::temp_directory_path() / "hf-analytics-bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// The heaviest level event: nine parameters. The app-events SDK logs it at the end of the frame.
void BM_LevelFinishToThreeServices(benchmark::State& state) {
  const bool toFiles = state.range(0) != 0;
  const std::string dir = toFiles ? BenchDir() : std::string();
  Reporting reporting(dir);
  for (auto _ : state) {
    reporting.velmo->LevelFail(2, 5, "Level3", false, 0, true, 70);
    reporting.world.Tick(0.02f);
  }
  state.SetLabel(toFiles ? "journal files" : "in memory");
  if (toFiles) std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelFinishToThreeServices)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// An ad event: reads reachability from the interfaces while it is built.
void BM_AdEventToThreeServices(benchmark::State& state) {
  const std::string dir = BenchDir();
  Reporting reporting(dir);
  for (auto _ : state) {
    reporting.velmo->RewardedShown("shop");
    reporting.world.Tick(0.02f);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AdEventToThreeServices)->Unit(benchmark::kMicrosecond);

// An empty frame of the same world, to take out of the figures above.
void BM_EmptyFrame(benchmark::State& state) {
  Reporting reporting("");
  for (auto _ : state) reporting.world.Tick(0.02f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
