/*
 * Forwards the static physics calls to the PhysicsWorld of the current World, so settings made
 * here belong to that world and not to the program. The placement revision is the exception, being
 * read without any world. The query forms differ only in how they shape the result: a single hit
 * is a cast into a buffer of one, and the list form of the overlap repeats the buffer form until
 * the buffer is large enough.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Looked up anew on each call, so a change of current World takes effect at once; asserts that
// there is one.
PhysicsWorld& W() { return PhysicsWorld::Current(); }
}  // namespace

Vector3 Physics::gravity() { return W().gravity(); }
// A vector with a non-finite component is ignored; otherwise sleeping dynamic bodies that use
// gravity are woken.
void Physics::SetGravity(const Vector3& g) { W().SetGravity(g); }
bool Physics::queriesHitTriggers() { return W().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { W().queriesHitTriggers = hit; }
bool Physics::autoSyncTransforms() { return W().autoSyncTransforms; }
void Physics::SetAutoSyncTransforms(bool sync) { W().autoSyncTransforms = sync; }
// Runs whether or not auto-sync is on, unlike the sync inside PrepareForQuery.
void Physics::SyncTransforms() { W().SyncTransforms(); }
void Physics::PrepareForQuery() { W().SyncForQuery(); }
bool Physics::RayReaches(const Collider& collider, const Vector3& origin, const Vector3& direction, float maxDistance) {
  return W().RayReaches(collider, origin, direction, maxDistance);
}
std::uint64_t Physics::StaticPlacementRevision(int layerMask) {
  return PhysicsWorld::StaticPlacementRevision(layerMask);
}

// A layer outside 0-31 is logged and changes nothing; the getter answers false for it.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) { W().IgnoreLayerCollision(layerA, layerB, ignore); }
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return W().GetIgnoreLayerCollision(layerA, layerB); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  // One slot is enough for the closest hit, since a full buffer keeps the nearest.
  return W().Raycast(origin, direction, maxDistance, std::span<RaycastHit>(&hit, 1), layerMask, triggers) > 0;
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return W().Raycast(origin, direction, maxDistance, results, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return W().SphereCast(origin, radius, direction, maxDistance, std::span<RaycastHit>(&hit, 1), layerMask, triggers) > 0;
}

int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance, int layerMask,
                                QueryTriggerInteraction triggers) {
  return W().SphereCast(origin, radius, direction, maxDistance, results, layerMask, triggers);
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
  return W().OverlapSphere(position, radius, results, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> found(64);
  for (;;) {
    const int n = W().OverlapSphere(position, radius, found, layerMask, triggers);
    // Only a count below the size proves nothing was cut off: exactly 64 overlaps fill the first
    // buffer, so the query runs again with 256 slots and returns 64.
    if (size_t(n) < found.size()) {
      found.resize(size_t(n));
      return found;
    }
    found.resize(found.size() * 4);  // it may have held more: ask again with room to spare
  }
}

}  // namespace engine
