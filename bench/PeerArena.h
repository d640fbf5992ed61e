#pragma once
// The shared reference arena (20x20 unit cells, holes, 0.5 raised blocks) that other engines are
// measured on, read at run time: HF_PEER_ARENA, else /work/shared/bench/peer-arena.json.
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/nav/NavGeometry.h"

namespace hf_bench {

using Cell = std::pair<int, int>;

struct PeerArena {
  int grid = 0;
  std::set<Cell> holes, blocks, explosion;
  bool ok = false;
};

inline std::set<Cell> ArenaCells(const nlohmann::json& list) {
  std::set<Cell> out;
  for (const auto& c : list) out.insert({c.at(0).get<int>(), c.at(1).get<int>()});
  return out;
}

inline const PeerArena& LoadPeerArena() {
  static PeerArena arena = [] {
    PeerArena a;
    const char* env = std::getenv("HF_PEER_ARENA");
    std::ifstream in(env ? env : "/work/shared/bench/peer-arena.json");
    if (!in) return a;
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) return a;
    a.grid = j.at("grid").get<int>();
    a.holes = ArenaCells(j.at("holes"));
    a.blocks = ArenaCells(j.at("blocks").at("cells"));
    a.explosion = ArenaCells(j.at("explosion").at("cells"));
    a.ok = true;
    return a;
  }();
  return arena;
}

// Cell (i, j) is a unit box centred at (i - grid / 2 + 0.5, -0.5, j - grid / 2 + 0.5); a block sits on
// top. `exploded` leaves the explosion's cells out.
inline engine::NavGeometry PeerArenaGeometry(const PeerArena& a, bool exploded) {
  engine::NavGeometry g;
  const float half = float(a.grid) * 0.5f;
  for (int i = 0; i < a.grid; ++i) {
    for (int j = 0; j < a.grid; ++j) {
      if (a.holes.count({i, j}) || (exploded && a.explosion.count({i, j}))) continue;
      const float x = float(i) - half, z = float(j) - half;
      g.AddBox({x, -1, z}, {x + 1, 0, z + 1});
      if (a.blocks.count({i, j})) g.AddBox({x, 0, z}, {x + 1, 0.5f, z + 1});
    }
  }
  return g;
}

}  // namespace hf_bench
