#pragma once
#include "engine/math/Math.h"

namespace engine {

// How the navigation mesh is baked and which character moves its links stand for. Distances in
// world units, speeds in units per second.
struct NavSettings {
  // The agent: what may stand where. Steps up to AgentClimb are walked; anything higher is only
  // reachable through a link.
  float AgentRadius = 0.3f;
  float AgentHeight = 1.0f;
  float AgentClimb = 0.25f;
  float MaxSlope = 45.f;  // degrees

  // Voxels and tiles. Six voxels to the unit keep unit cells on voxel boundaries; the radius
  // rounds up to two voxels (0.33). A rebuild redoes whole tiles: 4-unit tiles balance the
  // bake (each tile voxelises a border around itself) against the rebuild.
  float CellSize = 1.f / 6.f;
  float CellHeight = 0.05f;
  int TileSize = 24;  // voxels per tile side [Limit: >= 8]

  // The character's own moves, which the generated links must not exceed: it jumps with
  // JumpSpeed whenever it runs over an edge, keeps running at RunSpeed in the air, and climbs
  // faces up to MaxClimbHeight above its feet.
  float RunSpeed = 5.f;
  float JumpSpeed = 8.f;
  float Gravity = 9.81f;
  float MaxClimbHeight = 1.25f;
  float MaxDropHeight = 5.f;
  // Longest link, seen from above. A link must end in the tile it starts in or a neighbour, so
  // small tiles may drop the longest ones.
  float MaxJumpDistance = 2.f;
  // One link per this much boundary edge.
  float LinkSpacing = 1.f;

  // Half size of the box in which path ends are looked up on the mesh. Tall, so that a target in
  // the middle of a jump still maps onto the ground under it.
  Vector3 QueryExtents{1.f, 4.f, 1.f};
};

}  // namespace engine
