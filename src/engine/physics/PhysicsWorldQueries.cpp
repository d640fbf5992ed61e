// Ray casts, sphere casts and overlap queries of PhysicsWorld.
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace bullet;

namespace {

// The caller's hit buffer, kept sorted nearest first; when full, a nearer hit pushes out the
// farthest.
class HitList {
 public:
  explicit HitList(std::span<RaycastHit> out) : _out(out) {}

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
  float farthest() const { return _out[_count - 1].distance; }
  int count() const { return int(_count); }

 private:
  std::span<RaycastHit> _out;
  size_t _count = 0;
};

// Bullet's compound child index of a hit, or -1.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

btVector3 WorldNormal(const btVector3& n, bool inWorld, const btCollisionObject* object) {
  return inWorld ? n : object->getWorldTransform().getBasis() * n;
}

class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const PhysicsWorld& world, HitList& hits, const Vector3& origin, const Vector3& dir, float length,
               int mask, bool triggers)
      : _world(world), _hits(hits), _origin(origin), _dir(dir), _length(length), _mask(mask), _triggers(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return _world.Accepts(PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject)), _mask,
                          _triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const float reach = _length + PhysicsWorld::QUERY_SLACK;
    RaycastHit hit;
    hit.distance = std::min(r.m_hitFraction * reach, _length);
    if (r.m_hitFraction * reach <= _length + PhysicsWorld::QUERY_SLACK * 0.5f) {
      hit.point = _origin + _dir * hit.distance;
      hit.normal = math::Normalized(FromBt(WorldNormal(r.m_hitNormalLocal, normalInWorldSpace, r.m_collisionObject)));
      hit.collider = PhysicsBody::Of(r.m_collisionObject)->ColliderAt(ChildIndex(r.m_localShapeInfo));
      _hits.Add(hit);
    }
    // Once the buffer is full, nothing beyond its farthest hit can get in.
    if (_hits.full()) m_closestHitFraction = std::min(m_closestHitFraction, _hits.farthest() / reach);
    return m_closestHitFraction;
  }

 private:
  const PhysicsWorld& _world;
  HitList& _hits;
  Vector3 _origin, _dir;
  float _length;
  int _mask;
  bool _triggers;
};

class SweepCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCollector(const PhysicsWorld& world, HitList& hits, float length, int mask, bool triggers)
      : _world(world), _hits(hits), _length(length), _mask(mask), _triggers(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return _world.Accepts(PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject)), _mask,
                          _triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const float reach = _length + PhysicsWorld::QUERY_SLACK;
    Collider* c = PhysicsBody::Of(r.m_hitCollisionObject)->ColliderAt(ChildIndex(r.m_localShapeInfo));
    // Colliders the sphere overlapped at its start are already in, at distance 0.
    if (!_hits.Contains(c) && r.m_hitFraction * reach <= _length + PhysicsWorld::QUERY_SLACK * 0.5f) {
      RaycastHit hit;
      hit.distance = std::min(r.m_hitFraction * reach, _length);
      hit.point = FromBt(r.m_hitPointLocal);  // Bullet gives it in world space
      hit.normal =
          math::Normalized(FromBt(WorldNormal(r.m_hitNormalLocal, normalInWorldSpace, r.m_hitCollisionObject)));
      hit.collider = c;
      _hits.Add(hit);
    }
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

// Every collider whose shape overlaps the query object (distance at most 0), with a point on it.
template <class Found>
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const PhysicsWorld& world, const btCollisionObject& query, int mask, bool triggers, Found found)
      : _world(world), _query(query), _mask(mask), _triggers(triggers), _found(std::move(found)) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return _world.Accepts(PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject)), _mask,
                          _triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
    // Bullet may hand the pair over either way round; point A belongs to w0.
    const bool queryFirst = w0->getCollisionObject() == &_query;
    const btCollisionObject* other = queryFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = PhysicsBody::Of(other)->ColliderAt(queryFirst ? index1 : index0);
    _found(c, queryFirst ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
    return 0;
  }

 private:
  const PhysicsWorld& _world;
  const btCollisionObject& _query;
  int _mask;
  bool _triggers;
  Found _found;
};

}  // namespace

int PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                          std::span<RaycastHit> hits, int layerMask, QueryTriggerInteraction triggers) {
  const Vector3 dir = math::Normalized(direction);
  if (hits.empty() || !IsFinite(origin) || dir == Vector3(0.f) || !(maxDistance >= 0)) return 0;
  SyncForQuery();
  const float length = std::min(maxDistance, MAX_QUERY_DISTANCE);
  HitList list(hits);
  RayCollector collector(*this, list, origin, dir, length, layerMask, HitTriggers(triggers));
  // A little past the end, so a hit exactly at maxDistance counts.
  const float reach = length + QUERY_SLACK;
  _dynamics->rayTest(ToBt(origin), ToBt(origin + dir * reach), collector);
  return list.count();
}

int PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                             std::span<RaycastHit> hits, int layerMask, QueryTriggerInteraction triggers) {
  const Vector3 dir = math::Normalized(direction);
  if (hits.empty() || !IsFinite(origin) || !(radius > 0) || !(maxDistance >= 0)) return 0;
  SyncForQuery();
  const bool hitTriggers = HitTriggers(triggers);
  HitList list(hits);

  // What the sphere overlaps where it starts: distance 0, facing back along the cast.
  _querySphere->setUnscaledRadius(radius);
  _queryObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(origin)));
  OverlapCollector overlaps(*this, *_queryObject, layerMask, hitTriggers,
                            [&](Collider* c, const btVector3& pointOnOther) {
                              if (list.Contains(c)) return;
                              RaycastHit h;
                              h.point = FromBt(pointOnOther);
                              h.normal = -dir;
                              h.collider = c;
                              list.Add(h);
                            });
  _dynamics->contactTest(_queryObject.get(), overlaps);

  const float length = std::min(maxDistance, MAX_QUERY_DISTANCE);
  if (length > 0 && dir != Vector3(0.f)) {
    SweepCollector sweep(*this, list, length, layerMask, hitTriggers);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * (length + QUERY_SLACK)));
    _dynamics->convexSweepTest(_querySphere.get(), from, to, sweep);
  }
  return list.count();
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results, int layerMask,
                                QueryTriggerInteraction triggers) {
  if (results.empty() || !IsFinite(center) || !(radius > 0)) return 0;
  SyncForQuery();
  int count = 0;
  _querySphere->setUnscaledRadius(std::min(radius, MAX_QUERY_DISTANCE));
  _queryObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCollector collector(*this, *_queryObject, layerMask, HitTriggers(triggers),
                             [&](Collider* c, const btVector3&) {
                               if (count == int(results.size())) return;
                               if (std::find(results.begin(), results.begin() + count, c) != results.begin() + count)
                                 return;
                               results[size_t(count++)] = c;
                             });
  _dynamics->contactTest(_queryObject.get(), collector);
  return count;
}

}  // namespace engine
