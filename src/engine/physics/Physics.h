#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries and settings of the current world's physics. Casts report hits nearest first into the
// caller's buffer and return how many they wrote; a buffer too small keeps the nearest ones.
// Layer masks have bit (1 << layer) set for each layer they hit. Rays that start inside a
// collider do not see it; sphere casts report colliders the sphere already overlaps at distance 0,
// with the normal against the cast direction.
class Physics {
 public:
  static constexpr int ALL_LAYERS = -1;
  static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << 2);  // all but layer 2, "ignore raycast"
  static constexpr float INFINITE_DISTANCE = 1e30f;        // cut to PhysicsWorld::MAX_QUERY_DISTANCE

  static Vector3 gravity();
  static void SetGravity(const Vector3& g);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static bool autoSyncTransforms();
  static void SetAutoSyncTransforms(bool sync);
  // Pushes transform changes into the physics world now instead of at the next step.
  static void SyncTransforms();
  // What every query does first (sync when auto-sync is on, fresh bounds for teleported bodies),
  // for a cache that answers in a query's place and must leave the world as the query would.
  static void PrepareForQuery();
  // Whether a Raycast on the collider's layer would report it, exactly as Raycast decides.
  static bool RayReaches(const Collider& collider, const Vector3& origin, const Vector3& direction, float maxDistance);
  // Grows whenever solid fixed geometry (colliders without a rigidbody, no triggers) on the mask's
  // layers, in any world, is added, moved or changes layer; not when it goes away. Lets a cache of
  // fixed geometry know when to rebuild.
  static std::uint64_t StaticPlacementRevision(int layerMask);

  // Layer collision matrix; a pair of layers is ignored both ways.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = INFINITE_DISTANCE,
                      int layerMask = DEFAULT_RAYCAST_LAYERS,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = INFINITE_DISTANCE, int layerMask = DEFAULT_RAYCAST_LAYERS,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance = INFINITE_DISTANCE, int layerMask = DEFAULT_RAYCAST_LAYERS,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = INFINITE_DISTANCE, int layerMask = DEFAULT_RAYCAST_LAYERS,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance = INFINITE_DISTANCE,
                                int layerMask = DEFAULT_RAYCAST_LAYERS,
                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders whose shapes overlap the sphere (touching counts), in no particular order; at most
  // the buffer's size.
  static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   int layerMask = ALL_LAYERS,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same into a new list (allocates; prefer the buffer form in per-step code).
  static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = ALL_LAYERS,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
