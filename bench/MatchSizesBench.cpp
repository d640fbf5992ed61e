// Whole matches on square arenas of 20x20, 40x40 and 80x80 cells with 10, 20, 40 and 80
// characters. The shipped assets are copied to a temporary folder at run time, and the copy's
// first level is replaced with the square (cells cloned from the shipped level's first cell, the
// scenery kept), its roster set and its level list cut to that one level. Reports the frame tick
// p50/p99, the explosion ticks and the resident set while playing. HF_MATCHES sets the matches per
// size (default 3).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "WholeMatches.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Resources.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}

void WriteJson(const fs::path& p, const json& j) {
  std::ofstream out(p);
  out << j.dump();
}

// An n x n square of the level's first cell, walking tops at 0, centred on the origin.
json SquareLevel(const json& shipped, int n) {
  json level = shipped;
  json cell;
  json kept = json::array();
  for (const json& child : shipped.at("children")) {
    const std::string name = child.value("name", "");
    if (name.rfind("Cell", 0) == 0) {
      if (cell.is_null()) cell = child;
    } else {
      kept.push_back(child);
    }
  }
  const float half = float(n) * 0.5f - 0.5f;
  json children = json::array();
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      json c = cell;
      c["name"] = "Cell_" + std::to_string(i) + "_" + std::to_string(j);
      c["position"] = {float(i) - half, cell.at("position").at(1).get<float>(), float(j) - half};
      children.push_back(std::move(c));
    }
  for (json& k : kept) children.push_back(std::move(k));
  level["children"] = std::move(children);
  return level;
}

// The asset copy for one size; removed when the benchmark ends.
struct SizedAssets {
  fs::path dir;

  SizedAssets(int grid, int characters) {
    const fs::path shipped = engine::Resources::Root();
    std::string pattern = (fs::temp_directory_path() / "hf-match-sizes-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    dir = pattern;
    fs::copy(shipped, dir, fs::copy_options::recursive);
    const fs::path levelPath = dir / "Prefabs" / "Levels" / "Level01.json";
    WriteJson(levelPath, SquareLevel(ReadJson(levelPath), grid));
    json data = ReadJson(dir / "StaticData.json");
    data["GameParams"]["BotsCount"] = characters - 1;
    json& levels = data["Levels"];
    levels = json::array({levels.at(0)});
    WriteJson(dir / "StaticData.json", data);
    engine::Resources::SetRoot(dir.string());
  }
  ~SizedAssets() {
    engine::Resources::SetRoot("");
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
};

void BM_MatchOnSquareArena(benchmark::State& state) {
  const int grid = int(state.range(0)), characters = int(state.range(1));
  engine::Log::SetStderrEnabled(false);
  engine::Prefs::Bind("");
  SizedAssets assets(grid, characters);
  if (assets.dir.empty()) {
    state.SkipWithError("no temporary folder for the asset copy");
    return;
  }
  const char* env = std::getenv("HF_MATCHES");
  const int matches = env ? std::max(1, std::atoi(env)) : 3;
  hf_bench::MatchRun run;
  for (auto _ : state) run = hf_bench::PlayWholeMatches(matches);
  hf_bench::ReportMatchRun(state, run);
}
BENCHMARK(BM_MatchOnSquareArena)
    ->ArgsProduct({{20, 40, 80}, {10, 20, 40, 80}})
    ->ArgNames({"grid", "characters"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
