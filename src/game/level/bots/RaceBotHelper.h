#pragma once
#include <cstdint>
#include <optional>

#include "engine/math/Math.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/NavTriangulation.h"

namespace engine {
class NavMesh;
}

namespace game {

class Character;

// Navigation and steering shared by the bots, the character's facing and the booster placement.
// Every query goes to the mesh of the active navigation surface, so a query made after a rebuild
// sees the new mesh; with no surface they fail neutrally.
class RaceBotHelper {
 public:
  // Every area but the 32nd.
  static constexpr std::uint32_t AREA_MASK = 0x7FFFFFFF;
  static constexpr float STEER_BLEND = 0.25f;
  // Path corners nearer than this, horizontally and in height, are reached.
  static constexpr float CORNER_REACH = 0.25f;
  // Turning a quarter of the way per step at running speed, a character circles a corner that
  // lies beside it and closer than about its turning radius without ever getting within
  // CORNER_REACH. Such a corner, nearer than PASS_DISTANCE and more than 60 degrees off the facing,
  // counts as passed.
  static constexpr float PASS_DISTANCE = 0.6f;
  static constexpr float PASS_COSINE = 0.5f;

  // The mesh the queries use, or none.
  static engine::NavMesh* GetNavMesh();

  // Turns `character.moveDirection` a quarter of the way toward the flat direction to `target`.
  static void UpdateMoveDirection(Character& character, const engine::Vector3& target);

  static float FlatDistance(const engine::Vector3& a, const engine::Vector3& b);
  // The character has gone by `corner` without reaching it (see PASS_DISTANCE).
  static bool HasPassed(const Character& character, const engine::Vector3& corner);

  // Path from the character's position to `target` into `path` (cleared first). True for a
  // complete or partial path.
  static bool FindPath(const Character& character, const engine::Vector3& target, engine::NavPath& path);
  static bool FindPath(const engine::Vector3& from, const engine::Vector3& target, engine::NavPath& path);

  // A random point spanned by three consecutive indices of the mesh's triangulation; not uniform,
  // and it may fall slightly off the mesh. The origin when there is no mesh.
  static engine::Vector3 GetRandomLocation();
  static engine::Vector3 GetRandomLocation(const engine::NavTriangulation& triangulation);

  // Nearest point of the mesh within `maxDistance` (all areas).
  static std::optional<engine::Vector3> FindNearestPoint(const engine::Vector3& point, float maxDistance);
};

}  // namespace game
