// Ray casts, sphere casts and overlap queries of PhysicsWorld.
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeQueries.h"

namespace engine {

using namespace bullet;

namespace {

// The caller's hit buffer, kept sorted nearest first; when full, a nearer hit pushes out the
// farthest.
class HitList {
 public:
  // The buffer must hold at least one hit before Add is called, because Add looks at the last slot
  // when the list is full. Raycast and SphereCast return early on an empty buffer, and RayReaches
  // adds nothing to its empty list.
  explicit HitList(std::span<RaycastHit> out) : _out(out) {}

  // Insertion from the back. With two slots holding distances 1 and 3, a hit at 2 finds the list
  // full, drops n to 1, stops at i = 1 and overwrites the 3. Equal distances keep their order of
  // arrival, and a full list refuses a hit level with its farthest.
  void Add(const RaycastHit& hit) {
    size_t n = _count;
    if (n == _out.size()) {
      if (hit.distance >= _out[n - 1].distance) return;
      --n;
    }
    size_t i = n;
    for (; i > 0 && _out[i - 1].distance > hit.distance; --i) _out[i] = _out[i - 1];
    _out[i] = hit;
    _count = n + 1;
  }
  bool Contains(const Collider* c) const {
    for (size_t i = 0; i < _count; ++i)
      if (_out[i].collider == c) return true;
    return false;
  }
  bool full() const { return _count == _out.size(); }
  // Needs at least one hit. The sweep asks only after full() is true, which for a non-empty buffer
  // means the last slot is filled.
  float farthest() const { return _out[_count - 1].distance; }
  int count() const { return int(_count); }

 private:
  std::span<RaycastHit> _out;
  size_t _count = 0;
};

// Bullet's compound child index of a hit, or -1.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Only the basis is applied, since a normal is a direction and must not pick up the object's
// position.
btVector3 WorldNormal(const btVector3& n, bool inWorld, const btCollisionObject* object) {
  return inWorld ? n : object->getWorldTransform().getBasis() * n;
}

// Whether the query's layer mask and trigger rule let a broadphase candidate through: the layer
// from the proxy's group bit, so candidates on other layers are turned away without a lookup.
const PhysicsBody* Accepted(const btBroadphaseProxy* proxy, int mask, bool triggers) {
  // A mask of 0 accepts nothing.
  if (!(proxy->m_collisionFilterGroup & mask)) return nullptr;
  const PhysicsBody* body = PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  return body && (triggers || !body->trigger) ? body : nullptr;
}

// Calls `test(shape, pose, collider)` for each collider of a broadphase candidate that the
// query's mask and trigger rule accept; a compound body's children one by one.
template <class Test>
void ForEachCollider(const btBroadphaseProxy* proxy, int mask, bool triggers, Test&& test) {
  const PhysicsBody* body = Accepted(proxy, mask, triggers);
  if (!body) return;
  const btCollisionObject* object = body->object.get();
  const btCollisionShape& shape = *object->getCollisionShape();
  const btTransform& pose = object->getWorldTransform();
  // A plain shape belongs to the body's one collider at the front of the list. A compound has to
  // be split instead, so that each hit names the collider of the child it struck.
  if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
    test(shape, pose, body->colliders.front());
    return;
  }
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  // Child i of the compound must stay in step with ColliderAt(i). The child transform is local to
  // the body, so it goes on the right of the body's pose to give a world pose.
  for (int i = 0; i < compound.getNumChildShapes(); ++i)
    test(*compound.getChildShape(i), pose * compound.getChildTransform(i), body->ColliderAt(i));
}

// Walks the broadphase along the ray and tests each candidate collider exactly.
class RayCollector : public btBroadphaseRayCallback {
 public:
  RayCollector(const PhysicsWorld& world, HitList& hits, const Vector3& origin, const Vector3& dir, float length,
               int mask, bool triggers)
      : _world(world), _hits(hits), _from(ToBt(origin)), _dir(ToBt(dir)), _length(length), _mask(mask),
        _triggers(triggers) {
    for (int i = 0; i < 3; ++i) {
      // A zero component gets a huge inverse instead of a division by zero. For the direction (0,
      // -1, 0) the inverse is (large, -1, large) and the signs are (0, 1, 0); the signs tell the
      // box test which side of the bounds the ray meets first on each axis.
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // The direction has unit length, so the ray parameter is a distance and the limit can be given
    // in world units.
    m_lambda_max = length + PhysicsWorld::QUERY_SLACK;
  }

  // The walk goes on after a hit, because leaves do not come in order of distance and a later one
  // may hold a nearer surface. HitList does the sorting.
  bool process(const btBroadphaseProxy* proxy) override {
    ForEachCollider(proxy, _mask, _triggers,
                    [this](const btCollisionShape& shape, const btTransform& pose, Collider* c) { Test(shape, pose, c); });
    return true;
  }

 private:
  // The exact test gets the plain length; the slack added in the constructor widens only the
  // bounds test.
  void Test(const btCollisionShape& shape, const btTransform& pose, Collider* collider) {
    shapequery::ShapeHit h;
    if (!shapequery::Ray(shape, pose, _from, _dir, _length, h)) return;
    RaycastHit hit;
    hit.distance = h.distance;
    hit.point = FromBt(h.point);
    hit.normal = FromBt(h.normal);
    hit.collider = collider;
    _hits.Add(hit);
  }

  const PhysicsWorld& _world;
  // Borrowed from the calling query, so the collector must not outlive that call.
  HitList& _hits;
  btVector3 _from, _dir;
  float _length;
  int _mask;
  bool _triggers;
};

// Collects the hits of Bullet's convex sweep. Bullet asks needsCollision about each candidate,
// then hands its hits to addSingleResult as fractions of the swept path, which SphereCast makes
// QUERY_SLACK longer than the cast.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCollector(const PhysicsWorld& world, HitList& hits, float length, int mask, bool triggers)
      : _world(world), _hits(hits), _length(length), _mask(mask), _triggers(triggers) {}

  // Replaces the base class's group and mask test, so the callback's own filter fields play no
  // part.
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepted(proxy, _mask, _triggers); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // Must match the end point SphereCast sweeps to, or fractions turn into wrong distances. For a
    // length of 10 the path is 10.0001: a surface at 10 passes the check below, while one at the
    // very end of the path is over 10.00005 and is dropped.
    const float reach = _length + PhysicsWorld::QUERY_SLACK;
    Collider* c = PhysicsBody::Of(r.m_hitCollisionObject)->ColliderAt(ChildIndex(r.m_localShapeInfo));
    // Colliders the sphere overlapped at its start are already in, at distance 0.
    if (!_hits.Contains(c) && r.m_hitFraction * reach <= _length + PhysicsWorld::QUERY_SLACK * 0.5f) {
      RaycastHit hit;
      // A hit accepted within the slack is reported at the cast's length, so callers see no
      // distance beyond what they asked for.
      hit.distance = std::min(r.m_hitFraction * reach, _length);
      hit.point = FromBt(r.m_hitPointLocal);  // Bullet gives it in world space
      hit.normal =
          math::Normalized(FromBt(WorldNormal(r.m_hitNormalLocal, normalInWorldSpace, r.m_hitCollisionObject)));
      hit.collider = c;
      _hits.Add(hit);
    }
    // Until the buffer is full the limit stays put, so farther colliders are still reported. Once
    // full, nothing beyond the farthest kept hit matters: with one slot, length 10 and a hit at 4,
    // the limit drops to about 0.4 and Bullet can skip the rest.
    if (_hits.full()) m_closestHitFraction = std::min(m_closestHitFraction, _hits.farthest() / reach);
    return m_closestHitFraction;
  }

 private:
  const PhysicsWorld& _world;
  HitList& _hits;
  float _length;
  int _mask;
  bool _triggers;
};

// Every collider whose shape overlaps or touches a sphere, with its point nearest the centre.
template <class Found>
class OverlapCollector : public btBroadphaseAabbCallback {
 public:
  OverlapCollector(const PhysicsWorld& world, const Vector3& center, float radius, int mask, bool triggers,
                   Found found)
      : _world(world), _center(ToBt(center)), _radius(radius), _mask(mask), _triggers(triggers),
        _found(std::move(found)) {}

  bool process(const btBroadphaseProxy* proxy) override {
    ForEachCollider(proxy, _mask, _triggers,
                    [this](const btCollisionShape& shape, const btTransform& pose, Collider* c) { Test(shape, pose, c); });
    return true;
  }

 private:
  void Test(const btCollisionShape& shape, const btTransform& pose, Collider* collider) {
    btVector3 nearest;
    // May report a collider more than once; both users of this class check for duplicates in their
    // callback.
    if (shapequery::SphereOverlaps(shape, pose, _center, _radius, nearest)) _found(collider, nearest);
  }

  const PhysicsWorld& _world;
  btVector3 _center;
  float _radius;
  int _mask;
  bool _triggers;
  Found _found;
};

}  // namespace

// Bullet's broadphase keeps two trees: bodies that moved lately, and the resting ones, where all
// fixed geometry ends up. Queries walk them as Bullet's own aabbTest and rayTest do, in the same
// order, but leave the resting tree out when nothing in it could pass the layer mask.
bool PhysicsWorld::RestingSetMayMatch(int layerMask) const {
  // Fixed bodies are counted as resting without a look at their proxies. A wrong yes costs only a
  // tree walk, as each candidate is still filtered by layer; a wrong no would lose hits.
  if (std::uint32_t(layerMask) & _fixedLayers) return true;
  for (const PhysicsBody* body : _movers) {
    const auto* proxy = static_cast<const btDbvtProxy*>(body->object->getBroadphaseHandle());
    // Bullet marks proxies in the resting tree with STAGECOUNT. Without this check a body that
    // moves but has come to rest would vanish from queries whose mask has no fixed geometry.
    if (proxy && (proxy->m_collisionFilterGroup & layerMask) && proxy->stage == btDbvtBroadphase::STAGECOUNT)
      return true;
  }
  return false;
}

namespace {
// Passes tree leaves on to a broadphase callback. The result of process is dropped, so a callback
// cannot end the walk early.
struct LeafVisitor : btDbvt::ICollide {
  explicit LeafVisitor(btBroadphaseAabbCallback& callback) : _callback(callback) {}
  void Process(const btDbvtNode* leaf) override { _callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
  btBroadphaseAabbCallback& _callback;
};
}  // namespace

void PhysicsWorld::OverlapBroadphase(const Vector3& center, float radius, int layerMask,
                                     btBroadphaseAabbCallback& callback) {
  auto& tree = static_cast<btDbvtBroadphase&>(*_broadphase);
  const btVector3 c = ToBt(center), r(radius, radius, radius);
  // The box around the sphere is only a first sieve. For radius 2 at the origin, a point at (1.9,
  // 1.9, 0) is inside the box but about 2.69 from the centre, so the shape test has to decide.
  const btDbvtVolume bounds = btDbvtVolume::FromMM(c - r, c + r);
  LeafVisitor visit(callback);
  tree.m_sets[0].collideTV(tree.m_sets[0].m_root, bounds, visit);
  if (RestingSetMayMatch(layerMask)) tree.m_sets[1].collideTV(tree.m_sets[1].m_root, bounds, visit);
}

void PhysicsWorld::RayBroadphase(const Vector3& from, const Vector3& to, int layerMask,
                                 btBroadphaseRayCallback& callback) {
  auto& tree = static_cast<btDbvtBroadphase&>(*_broadphase);
  // Kept between calls to spare an allocation per ray, one per thread. A callback must not start
  // another ray walk on the same thread, as both would use this stack at once.
  static thread_local btAlignedObjectArray<const btDbvtNode*> stack;
  // The zero vector stands for the box extents Bullet can widen a ray by; here the ray has no
  // thickness.
  const btVector3 a = ToBt(from), b = ToBt(to), none(0, 0, 0);
  LeafVisitor visit(callback);
  for (int set = 0; set < 2; ++set) {
    if (set == 1 && !RestingSetMayMatch(layerMask)) break;
    tree.m_sets[set].rayTestInternal(tree.m_sets[set].m_root, a, b, callback.m_rayDirectionInverse, callback.m_signs,
                                     callback.m_lambda_max, none, none, stack, visit);
  }
}

// Works on the poses and bounds as they stand, without calling SyncForQuery.
bool PhysicsWorld::RayReaches(const Collider& collider, const Vector3& origin, const Vector3& direction,
                              float maxDistance) {
  const Vector3 dir = math::Normalized(direction);
  const PhysicsBody* body = collider._body;
  // The negated comparison turns away a NaN distance as well as a negative one.
  if (!body || !IsFinite(origin) || dir == Vector3(0.f) || !(maxDistance >= 0)) return false;
  const auto* proxy = static_cast<const btDbvtProxy*>(body->object->getBroadphaseHandle());
  if (!proxy || !proxy->leaf) return false;
  const float length = std::min(maxDistance, MAX_QUERY_DISTANCE);
  // The broadphase's own test on the leaf: a ray it turns away never reaches the shape test.
  HitList none({});
  // Built only for its inverse direction, signs and slack, so that the bounds test matches
  // Raycast's. Its process is not called, which is why the empty list and the mask of 0 do no
  // harm.
  RayCollector ray(*this, none, origin, dir, length, 0, true);
  const btVector3 bounds[2] = {proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs()};
  btScalar enter = 1.f;
  if (!btRayAabb2(ToBt(origin), ray.m_rayDirectionInverse, ray.m_signs, bounds, enter, 0.f, ray.m_lambda_max))
    return false;
  const btCollisionObject& object = *body->object;
  const btCollisionShape& shape = *object.getCollisionShape();
  shapequery::ShapeHit hit;
  if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE)
    return shapequery::Ray(shape, object.getWorldTransform(), ToBt(origin), ToBt(dir), length, hit);
  // The leaf bounds cover the whole compound, so passing them says nothing yet about this
  // collider. Only its own children are tested; a hit on a sibling does not count.
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  for (int i = 0; i < compound.getNumChildShapes(); ++i)
    if (body->ColliderAt(i) == &collider &&
        shapequery::Ray(*compound.getChildShape(i), object.getWorldTransform() * compound.getChildTransform(i),
                        ToBt(origin), ToBt(dir), length, hit))
      return true;
  return false;
}

int PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                          std::span<RaycastHit> hits, int layerMask, QueryTriggerInteraction triggers) {
  const Vector3 dir = math::Normalized(direction);
  if (hits.empty() || !IsFinite(origin) || dir == Vector3(0.f) || !(maxDistance >= 0)) return 0;
  // Has to come before the tree walk, which reads the bounds and poses that syncing brings up to
  // date.
  SyncForQuery();
  const float length = std::min(maxDistance, MAX_QUERY_DISTANCE);
  HitList list(hits);
  RayCollector collector(*this, list, origin, dir, length, layerMask, HitTriggers(triggers));
  // The broadphase gets a little more, so a surface exactly at the end is not culled.
  RayBroadphase(origin, origin + dir * (length + QUERY_SLACK), layerMask, collector);
  return list.count();
}

int PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                             std::span<RaycastHit> hits, int layerMask, QueryTriggerInteraction triggers) {
  const Vector3 dir = math::Normalized(direction);
  // Unlike Raycast, a zero direction is accepted: the query then reports just what the sphere
  // overlaps at its start.
  if (hits.empty() || !IsFinite(origin) || !(radius > 0) || !(maxDistance >= 0)) return 0;
  SyncForQuery();
  const bool hitTriggers = HitTriggers(triggers);
  HitList list(hits);

  // What the sphere overlaps where it starts: distance 0, facing back along the cast.
  OverlapCollector overlaps(*this, origin, radius, layerMask, hitTriggers, [&](Collider* c, const btVector3& nearest) {
    if (list.Contains(c)) return;
    // The distance is not assigned here, so the cast relies on RaycastHit starting at 0.
    RaycastHit h;
    h.point = FromBt(nearest);
    h.normal = -dir;
    h.collider = c;
    list.Add(h);
  });
  // Must run before the sweep, which skips colliders already in the list. In the other order a
  // collider touched at the start could be entered twice.
  OverlapBroadphase(origin, radius, layerMask, overlaps);

  // The sphere is shared by all casts of this world, so its radius is set anew for each one and
  // two casts must not run at the same time.
  _querySphere->setUnscaledRadius(radius);

  const float length = std::min(maxDistance, MAX_QUERY_DISTANCE);
  if (length > 0 && dir != Vector3(0.f)) {
    SweepCollector sweep(*this, list, length, layerMask, hitTriggers);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * (length + QUERY_SLACK)));
    // Goes through Bullet's own broadphase walk, so the shortcut for the resting tree does not
    // apply here; layers are filtered by needsCollision alone.
    _dynamics->convexSweepTest(_querySphere.get(), from, to, sweep);
  }
  return list.count();
}

// Results come in the order the trees are walked, not by distance. The return value is the number
// written, so a count equal to the buffer's size may mean that more were found.
int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results, int layerMask,
                                QueryTriggerInteraction triggers) {
  if (results.empty() || !IsFinite(center) || !(radius > 0)) return 0;
  SyncForQuery();
  int count = 0;
  radius = std::min(radius, MAX_QUERY_DISTANCE);
  OverlapCollector collector(*this, center, radius, layerMask, HitTriggers(triggers), [&](Collider* c, const btVector3&) {
    // The walk cannot be stopped from here, so later finds are just ignored once the buffer is
    // full.
    if (count == int(results.size())) return;
    if (std::find(results.begin(), results.begin() + count, c) != results.begin() + count) return;
    results[size_t(count++)] = c;
  });
  OverlapBroadphase(center, radius, layerMask, collector);
  return count;
}

}  // namespace engine
