#pragma once
// The shared reference arena as rigid bodies see it: cells, holes, raised blocks and the
// character capsules it prescribes. HF_PEER_ARENA overrides its path.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/math/Math.h"

namespace hf_bench {

struct Arena {
  int grid = 20;
  engine::Vector3 cellSize{1.f};
  engine::Vector3 blockSize{1, 0.5f, 1};
  std::set<std::pair<int, int>> holes, blocks;
  int characters = 10;
  float radius = 0.3f, height = 1.f, speed = 5.f, retarget = 2.f;
};

inline Arena LoadArena(const char* bench) {
  const char* env = std::getenv("HF_PEER_ARENA");
  const char* path = env ? env : "/work/shared/bench/peer-arena.json";
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read %s\n", bench, path);
    std::exit(2);
  }
  // Malformed JSON or a missing key throws. Every field is read from the file, so the defaults in
  // Arena never stand in for absent values.
  const auto j = nlohmann::json::parse(in);
  Arena a;
  a.grid = j.at("grid");
  auto vec = [](const nlohmann::json& v) {
    return engine::Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  };
  a.cellSize = vec(j.at("cell_size"));
  auto cell = [](const nlohmann::json& c) { return std::pair{c[0].get<int>(), c[1].get<int>()}; };
  for (auto& h : j.at("holes")) a.holes.insert(cell(h));
  a.blockSize = vec(j.at("blocks").at("size"));
  for (auto& b : j.at("blocks").at("cells")) a.blocks.insert(cell(b));
  const auto& c = j.at("characters");
  a.characters = c.at("count");
  a.radius = c.at("capsule_radius");
  a.height = c.at("capsule_height_total");
  a.speed = c.at("speed");
  a.retarget = c.at("retarget_every_s");
  return a;
}

// Cell (i, j) is a unit box centred at (i - h, -0.5, j - h), h = grid / 2 - 0.5: the grid is centred
// on the origin whatever its size, and walkers aim at points up to h out.
inline float HalfSpan(int grid) { return float(grid) * 0.5f - 0.5f; }
inline engine::Vector3 CellCentre(int grid, int i, int j) {
  return {float(i) - HalfSpan(grid), -0.5f, float(j) - HalfSpan(grid)};
}

}  // namespace hf_bench
