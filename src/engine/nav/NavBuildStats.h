#pragma once

namespace engine {

// What a bake or an update did.
struct NavBuildStats {
  bool FullBake = false;
  int TilesBuilt = 0;     // tiles whose surface was voxelised again
  int TilesReplaced = 0;  // tiles whose mesh changed (new surface or new links)
  int Links = 0;          // links in the whole mesh afterwards
};

}  // namespace engine
