/*
 * Answers path, random point and nearest point queries on the active navigation mesh, and turns
 * characters toward the corners of the paths found. It keeps no state: the mesh is looked up again
 * for each query, and steering lives in the character's own moveDirection. Callers follow a path
 * by testing FlatDistance and HasPassed against a corner, and call UpdateMoveDirection while
 * neither holds.
 */
#include "game/level/bots/RaceBotHelper.h"

#include "engine/math/Random.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/level/Character.h"

namespace game {

using engine::Vector3;

engine::NavMesh* RaceBotHelper::GetNavMesh() {
  engine::NavMeshSurface* surface = engine::NavMeshSurface::Active();
  return surface ? &surface->navMesh() : nullptr;
}

void RaceBotHelper::UpdateMoveDirection(Character& character, const Vector3& target) {
  const Vector3 position = character.transform().position();
  // All three components blend, so a stale vertical part decays too.
  const Vector3 d = engine::math::Normalized({target.x - position.x, 0.f, target.z - position.z});
  // The gap to the wanted direction shrinks to three quarters per call: from rest, the length
  // along a constant direction goes 0.25, 0.4375, 0.578 and so on toward 1.
  character.moveDirection += (d - character.moveDirection) * STEER_BLEND;
}

float RaceBotHelper::FlatDistance(const Vector3& a, const Vector3& b) {
  return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

bool RaceBotHelper::HasPassed(const Character& character, const Vector3& corner) {
  const Vector3 position = character.transform().position();
  const engine::Vector2 offset(corner.x - position.x, corner.z - position.z);
  const float distance = glm::length(offset);
  const Vector3 forward = character.transform().forward();
  const engine::Vector2 facing(forward.x, forward.z);
  const float facingLength = glm::length(facing);
  // The tiny limits guard the divisions below: standing on the corner, or facing straight up or
  // down, leaves no flat direction to compare.
  if (distance >= PASS_DISTANCE || distance < 1e-5f || facingLength < 1e-5f) return false;
  // A corner directly beside the character gives cosine 0 and counts as passed; one 45 degrees off
  // the facing gives about 0.71 and is still steered at.
  return glm::dot(facing / facingLength, offset / distance) < PASS_COSINE;
}

bool RaceBotHelper::FindPath(const Character& character, const Vector3& target, engine::NavPath& path) {
  return FindPath(character.transform().position(), target, path);
}

bool RaceBotHelper::FindPath(const Vector3& from, const Vector3& target, engine::NavPath& path) {
  engine::NavMesh* mesh = GetNavMesh();
  if (!mesh) {
    // Clearing matters to callers that ignore the result: they must not walk the corners of an
    // earlier path.
    path.Clear();
    return false;
  }
  return mesh->FindPath(from, target, AREA_MASK, path);
}

Vector3 RaceBotHelper::GetRandomLocation() {
  engine::NavMesh* mesh = GetNavMesh();
  if (!mesh) return Vector3{0.f};
  return GetRandomLocation(mesh->Triangulation());
}

Vector3 RaceBotHelper::GetRandomLocation(const engine::NavTriangulation& triangulation) {
  const auto& indices = triangulation.Indices;
  const auto& vertices = triangulation.Vertices;
  // An empty mesh (every cell gone) has no triangle to pick from.
  if (indices.size() < 3) return Vector3{0.f};
  // Any start index, so three consecutive indices may span two neighbouring triangles.
  const int a = engine::Random::Range(0, int(indices.size()) - 3);
  // The start index is at most size - 3, so the two reads after it stay inside the list.
  const Vector3& v0 = vertices[size_t(indices[size_t(a)])];
  const Vector3& v1 = vertices[size_t(indices[size_t(a) + 1])];
  const Vector3& v2 = vertices[size_t(indices[size_t(a) + 2])];
  const Vector3 p = v0 + (v1 - v0) * engine::Random::Value();
  // The first draw picks a point on the edge v0-v1, the second moves it toward v2. Draws of 0.5
  // and 0.5 give a quarter v0, a quarter v1 and half v2.
  return p + (v2 - p) * engine::Random::Value();
}

std::optional<Vector3> RaceBotHelper::FindNearestPoint(const Vector3& point, float maxDistance) {
  engine::NavMesh* mesh = GetNavMesh();
  if (!mesh) return std::nullopt;
  // Unlike the path queries, which use AREA_MASK, this search leaves no area out.
  return mesh->SamplePosition(point, maxDistance, engine::NavArea::ALL_AREAS);
}

}  // namespace game
