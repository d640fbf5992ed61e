#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btPersistentManifold;
class btSequentialImpulseConstraintSolver;
class btSphereShape;
struct btBroadphaseAabbCallback;
struct btCollisionAlgorithmCreateFunc;
struct btBroadphaseRayCallback;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class GameObject;
class PhysicsBody;
class Rigidbody;
class World;

// The Bullet world of one engine World, made on first use (World::Extension). It steps in the
// fixed-step phase, after FixedUpdate: transforms that changed are pushed in, body moves applied,
// Bullet stepped, dynamic poses written back to transforms, then contact callbacks delivered.
// Components register themselves; game code goes through Physics and Rigidbody.
class PhysicsWorld {
 public:
  static constexpr float MAX_QUERY_DISTANCE = 1000.f;  // longer casts are cut to this
  static constexpr float QUERY_SLACK = 1e-4f;          // casts reach this far past their length

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld& Current();

  // ---- settings
  Vector3 gravity() const { return _gravity; }
  void SetGravity(const Vector3& g);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  bool LayersCollide(int a, int b) const { return (_layerCollides[size_t(a)] >> b) & 1u; }
  bool queriesHitTriggers = true;
  // When false (the default), queries see transforms as of the last step or SyncTransforms();
  // bodies moved through Rigidbody calls are always seen at once.
  bool autoSyncTransforms = false;

  // ---- queries: results go into the caller's buffer, nearest first for casts
  // Whether Raycast would report this collider, layer mask and trigger rule aside: the same
  // broadphase bounds test and shape test, for one collider a cache picked out.
  bool RayReaches(const Collider& collider, const Vector3& origin, const Vector3& direction, float maxDistance);
  int Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::span<RaycastHit> hits,
              int layerMask, QueryTriggerInteraction triggers);
  int SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                 std::span<RaycastHit> hits, int layerMask, QueryTriggerInteraction triggers);
  int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results, int layerMask,
                    QueryTriggerInteraction triggers);

  // Grows whenever solid fixed geometry on the mask's layers, in any world, is added, moved or
  // changes layer; not when it goes away.
  static std::uint64_t StaticPlacementRevision(int layerMask);

  // ---- stepping
  void Simulate(float dt);
  void SyncTransforms();
  void SyncForQuery();  // what every query does first

  // ---- registration, from the components
  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb);
  // Regroups an object's colliders and body after a change of shape, trigger flag or body kind.
  void Rebuild(GameObject& go);
  // Pushes a pending transform change into the body before a Rigidbody call acts on it.
  void SyncBody(Rigidbody& rb);
  void WriteBackPose(Rigidbody& rb);
  void Teleport(Rigidbody& rb, const Vector3& position, const Quaternion& rotation);

  // Pair filter: same rules for the broadphase and for tests.
  bool ShouldPair(const PhysicsBody& a, const PhysicsBody& b) const;
  bool Accepts(const PhysicsBody* body, int layerMask, bool hitTriggers) const;
  bool HitTriggers(QueryTriggerInteraction q) const;

 private:
  struct PendingEvent {
    enum Type { None, CollisionEnter, TriggerEnter, TriggerExit } type = None;
    Ref<Collider> a, b;
    std::uint32_t idA = 0, idB = 0;
    bool tellA = true, tellB = true;
    Vector3 relativeVelocity{0.f};  // a's minus b's
    int contactCount = 0;
    std::array<ContactPoint, Collision::MAX_CONTACTS> contacts{};  // normals towards a
  };
  struct Carry;
  struct Watch;

  void MakeBulletWorld();
  void StartAfresh();
  PhysicsBody* AddSingle(Collider& c, Rigidbody* rb);
  PhysicsBody* AddSimulated(Rigidbody& rb, const std::vector<Collider*>& solid, const Carry& carry);
  PhysicsBody* Insert(std::unique_ptr<PhysicsBody> body);
  void RemoveBody(PhysicsBody* body);
  void PushPose(PhysicsBody& body);
  void MarkBoundsStale(PhysicsBody& body);
  void RefreshStaleBounds();
  void WakeContacts(const btCollisionObject* obj);
  void AddFixed(PhysicsBody& body);
  void RemoveFixed(PhysicsBody& body);
  void SetFilterBits(PhysicsBody& body, int layer);
  static void NotePlacement(const PhysicsBody& body, int layer);
  void StartWatching(PhysicsBody& body);
  void StopWatching(PhysicsBody& body);
  void SyncAll();
  void OverlapBroadphase(const Vector3& center, float radius, int layerMask, btBroadphaseAabbCallback& callback);
  void RayBroadphase(const Vector3& from, const Vector3& to, int layerMask, btBroadphaseRayCallback& callback);
  bool RestingSetMayMatch(int layerMask) const;
  void CountFixed(const PhysicsBody& body, int layer, int delta);
  void ApplyBodyInputs(float dt);
  void WriteBack();
  void ScanContacts();
  void ScanManifold(btPersistentManifold& m);
  void QueueTrigger(Collider& a, Collider& b);
  void QueueCollision(Collider& a, Collider& b, const btPersistentManifold& m);
  bool StillDeliverable(const PendingEvent& e) const;
  static PendingEvent ExitEvent(const ContactTracker::Pair& pair);
  void Deliver();
  void DeliverOne(const PendingEvent& e);
  void Send(const PendingEvent& e, bool toA);

  static inline std::uint64_t _placementCount = 0;
  static inline std::array<std::uint64_t, 32> _placements{};  // latest placement per layer
  static constexpr size_t NOT_DELIVERING = size_t(-1) / 2;

  World& _engineWorld;
  int _systemId = 0;
  std::uint64_t _sceneToken = 0;
  Vector3 _gravity{0.f, -9.81f, 0.f};
  std::array<std::uint32_t, 32> _layerCollides;

  std::unique_ptr<btOverlapFilterCallback> _filter;  // outlives the broadphase that calls it
  std::unique_ptr<btDefaultCollisionConfiguration> _config;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> _capsuleBox;  // outlives the dispatcher's pairs
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btBroadphaseInterface> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
  std::unique_ptr<btSphereShape> _querySphere;  // the shape sphere casts sweep

  std::vector<std::unique_ptr<PhysicsBody>> _bodies;
  std::vector<Rigidbody*> _rigidbodies;
  std::vector<PhysicsBody*> _movers;          // bodies that are not fixed geometry, in no order
  std::array<int, 32> _fixedPerLayer{};       // fixed bodies by the layer of their group bit
  std::uint32_t _fixedLayers = 0;             // layers with any
  std::vector<Ref<GameObject>> _rebuildQueue;
  std::vector<PhysicsBody*> _staleBounds;
  // One per object with bodies; those whose pose or layer changed since the last sync, in the
  // order they changed.
  std::vector<std::unique_ptr<Watch>> _watches;
  std::vector<Watch*> _changed;
  std::vector<PhysicsBody*> _syncList;
  ContactTracker _contacts;
  std::vector<PendingEvent> _events;
  size_t _deliverCursor = NOT_DELIVERING;  // event being delivered; later ones may still be cancelled
  std::uint32_t _nextColliderId = 0;
  std::uint32_t _step = 0;
  std::uint64_t _syncedUpTo = 0;
};

}  // namespace engine
