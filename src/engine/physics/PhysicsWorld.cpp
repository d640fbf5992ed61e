#include "engine/physics/CapsuleBoxAlgorithm.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"

namespace engine {

using namespace bullet;
using Kind = PhysicsBody::Kind;

namespace {

// Lets Bullet's broadphase ask the world whether two overlapping bounds may become a pair; a proxy
// with no PhysicsBody behind it never pairs.
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld& world) : _world(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsBody* a = PhysicsBody::Of(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const PhysicsBody* b = PhysicsBody::Of(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return a && b && _world.ShouldPair(*a, *b);
  }

 private:
  const PhysicsWorld& _world;
};

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

// A body's broadphase group is its layer's bit, its mask the layers it collides with, so a
// query tests its layer mask against the candidate's group without reaching for the body.
int LayerGroup(int layer) { return int(1u << layer); }

}  // namespace

// The world's watch over one object's transform: queues the object for the next sync when its
// pose or layer changes. Physics is the only watcher of the transforms it mirrors.
struct PhysicsWorld::Watch final : TransformWatcher {
  PhysicsWorld* world = nullptr;
  Transform* transform = nullptr;
  std::vector<PhysicsBody*> bodies;
  size_t index = 0;  // in the world's list
  bool queued = false;

  void Changed() override {
    if (queued) return;
    queued = true;
    world->_changed.push_back(this);
  }
  // Queries see the new layer at once; pairs follow at the next sync.
  void LayerChanged() override {
    const int layer = PhysicsBody::LayerOf(*transform->gameObject());
    for (PhysicsBody* body : bodies) world->SetFilterBits(*body, layer);
    Changed();
  }
};

// Lets a rebuilt body take over the pose of the one it replaces.
struct PhysicsWorld::Carry {
  bool fromBody = false;  // the old body's pose is newer than the transform
  Vector3 position{0.f};
  Quaternion rotation{1, 0, 0, 0};
  std::uint64_t syncedStamp = 0;
};

// ---------------------------------------------------------------- life

PhysicsWorld::PhysicsWorld(World& world) : _engineWorld(world) {
  _layerCollides.fill(~0u);
  MakeBulletWorld();
  _systemId = world.AddSystem(FramePhase::FixedStep, [this] { Simulate(_engineWorld.time().fixedDeltaTime); });
  _sceneToken = world.sceneUnloaded.Subscribe([this](Scene*) { StartAfresh(); });
}

// Bullet's broadphase keeps what it has seen: proxy numbers that order its pairs, a tree shaped by
// every insert and removal. A scene built into a world that held another one would collide in a
// different order than the same scene in a new world, so an empty world starts again from nothing.
void PhysicsWorld::StartAfresh() {
  if (!_bodies.empty() || !_rigidbodies.empty() || !_events.empty()) return;
  _dynamics.reset();
  _solver.reset();
  _broadphase.reset();
  _dispatcher.reset();
  _config.reset();
  _contacts = ContactTracker{};
  _nextColliderId = 0;
  _step = 0;
  MakeBulletWorld();
}

void PhysicsWorld::MakeBulletWorld() {
  _config = std::make_unique<btDefaultCollisionConfiguration>();
  _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
  _capsuleBox = std::make_unique<CapsuleBoxAlgorithm::CreateFunc>(
      _config->getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE));
  _dispatcher->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, _capsuleBox.get());
  _dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, _capsuleBox.get());
  _broadphase = std::make_unique<btDbvtBroadphase>();
  _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  _dynamics = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                        _config.get());
  _dynamics->setGravity(ToBt(_gravity));
  // Level geometry sleeps; only what moves gets new bounds each step.
  _dynamics->setForceUpdateAllAabbs(false);
  // Bodies moved into walls by position moves are pushed most of the way out within one step,
  // by position alone (split impulse for every depth), so nothing bounces off the correction.
  // Resting contacts keep a couple of millimetres of overlap: fully separated shapes lose their
  // contact points now and then, and a resting contact would begin again.
  btContactSolverInfo& solver = _dynamics->getSolverInfo();
  solver.m_splitImpulse = 1;
  solver.m_splitImpulsePenetrationThreshold = 0.f;
  solver.m_erp2 = 0.8f;
  solver.m_linearSlop = 0.002f;
  _filter = std::make_unique<PairFilter>(*this);
  _dynamics->getPairCache()->setOverlapFilterCallback(_filter.get());
  _querySphere = std::make_unique<btSphereShape>(1.f);
}

PhysicsWorld::~PhysicsWorld() {
  _engineWorld.RemoveSystem(_systemId);
  _engineWorld.sceneUnloaded.Unsubscribe(_sceneToken);
  // Normally every component has left already; let go of whatever is still registered.
  while (!_bodies.empty()) {
    for (Collider* c : _bodies.back()->colliders) c->_world = nullptr;
    RemoveBody(_bodies.back().get());
  }
  for (Rigidbody* rb : _rigidbodies) rb->_world = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
  World* world = World::Current();
  assert(world && "physics needs a current World");
  return world->Extension<PhysicsWorld>();
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::SetGravity(const Vector3& g) {
  if (!IsFinite(g)) return;
  _gravity = g;
  _dynamics->setGravity(ToBt(g));
  // Bullet only updates awake bodies; sleeping ones would wake up with the old gravity.
  for (Rigidbody* rb : _rigidbodies) {
    btRigidBody* body = rb->_body ? rb->_body->simulated() : nullptr;
    if (!body || rb->_body->kind != Kind::Dynamic || !rb->_useGravity) continue;
    body->setGravity(ToBt(g));
    body->activate(true);
  }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Error("Physics.IgnoreLayerCollision: layer numbers must be from 0 to 31, got " + std::to_string(a) +
               " and " + std::to_string(b));
    return;
  }
  if (GetIgnoreLayerCollision(a, b) == ignore) return;
  if (ignore) {
    _layerCollides[size_t(a)] &= ~(1u << b);
    _layerCollides[size_t(b)] &= ~(1u << a);
  } else {
    _layerCollides[size_t(a)] |= 1u << b;
    _layerCollides[size_t(b)] |= 1u << a;
  }
  // The broadphase filters pairs only when they first overlap: rebuild the affected ones.
  for (auto& body : _bodies)
    if (body->layer == a || body->layer == b) {
      SetFilterBits(*body, body->layer);
      _dynamics->refreshBroadphaseProxy(body->object.get());
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  // Layers out of range count as not ignored, without an error.
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return !LayersCollide(a, b);
}

bool PhysicsWorld::ShouldPair(const PhysicsBody& a, const PhysicsBody& b) const {
  // A trigger riding along with a body carries the same rigidbody pointer, so it never meets that
  // body's own solid shapes.
  if (a.rigidbody && a.rigidbody == b.rigidbody) return false;
  if (!LayersCollide(a.layer, b.layer)) return false;
  if (a.kind == Kind::Dynamic || b.kind == Kind::Dynamic) return true;
  // Without a dynamic body only triggers meet, and never two pieces of fixed geometry.
  return (a.trigger || b.trigger) && (a.kind != Kind::Static || b.kind != Kind::Static);
}

bool PhysicsWorld::Accepts(const PhysicsBody* body, int layerMask, bool hitTriggers) const {
  if (!body || (body->trigger && !hitTriggers)) return false;
  // Reads the object's live layer, not the cached body->layer, so a layer changed since the last
  // sync already counts. Mask 6 accepts layer 2, as 6 >> 2 is 1, but not layer 0, as bit 0 of 6 is
  // clear.
  return (std::uint32_t(layerMask) >> PhysicsBody::LayerOf(*body->gameObject)) & 1u;
}

bool PhysicsWorld::HitTriggers(QueryTriggerInteraction q) const {
  return q == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Add(Collider& c) {
  // Has to be set before Rebuild, which only takes up colliders whose _world is this one.
  c._world = this;
  // A fresh id at each registration, so contact pairs from an earlier stay cannot be mistaken for
  // new ones.
  c._id = ++_nextColliderId;
  Rebuild(*c.gameObject());
}

void PhysicsWorld::Remove(Collider& c) {
  if (c._world != this) return;
  if (c._body) RemoveBody(c._body);
  // Cleared before Rebuild, so that the remaining colliders form new bodies without this one.
  c._world = nullptr;
  Rebuild(*c.gameObject());

  // Its trigger overlaps end now, while it still exists. Its own object hears nothing more; the
  // other side hears the exit if it heard the enter.
  std::vector<PendingEvent> exits;
  // Starts past _deliverCursor: the event at the cursor is left alone, while later ones naming
  // this collider are cancelled.
  for (size_t i = _deliverCursor + 1; i < _events.size(); ++i) {
    PendingEvent& e = _events[i];
    if (e.type == PendingEvent::None || (e.idA != c._id && e.idB != c._id)) continue;
    // Copied out before it is cancelled, because the other side still has to hear it below.
    if (e.type == PendingEvent::TriggerExit) exits.push_back(e);
    e.type = PendingEvent::None;
  }
  _contacts.Forget(c._id, [&](ContactTracker::Pair& p) {
    if (p.trigger) exits.push_back(ExitEvent(p));
  });
  // Delivered from a local list once the walks over _events and _contacts are done, so handlers
  // that add or remove colliders cannot disturb them.
  for (PendingEvent& e : exits) {
    // Drops the side that is leaving: when idA is this collider, only b may still be told.
    e.tellA = e.tellA && e.idA != c._id;
    e.tellB = e.tellB && e.idB != c._id;
    DeliverOne(e);
  }
}

void PhysicsWorld::Add(Rigidbody& rb) {
  rb._world = this;
  // Lets Remove swap with the last entry instead of searching the list.
  rb._index = int(_rigidbodies.size());
  _rigidbodies.push_back(&rb);
  Rebuild(*rb.gameObject());
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  if (rb._world != this) return;
  // Comes first, because the pose has to be read while the body exists; a teleport not yet written
  // back would otherwise be lost.
  WriteBackPose(rb);
  if (rb._body) RemoveBody(rb._body);
  // Swap with the last entry and pop. When rb is the last one, it is assigned to itself, which is
  // why _index becomes -1 only afterwards.
  _rigidbodies[size_t(rb._index)] = _rigidbodies.back();
  _rigidbodies[size_t(rb._index)]->_index = rb._index;
  _rigidbodies.pop_back();
  rb._index = -1;
  rb._world = nullptr;
  // Queued moves and force are dropped, so they do not act when the body is added again; its
  // velocity was saved by RemoveBody.
  rb._hasMovePosition = rb._hasMoveRotation = false;
  rb._force = Vector3(0.f);
  // Colliders that are still registered come back as fixed geometry.
  Rebuild(*rb.gameObject());
}

// Remakes all Bullet bodies of one object. With a registered rigid body, the solid colliders join
// into one simulated body and each trigger gets its own; without one, each collider stands alone.
// Pointers to the object's old PhysicsBody instances dangle afterwards.
void PhysicsWorld::Rebuild(GameObject& go) {
  std::vector<Collider*> colliders = go.GetComponents<Collider>();
  Rigidbody* rb = go.GetComponent<Rigidbody>();
  if (rb && rb->_world != this) rb = nullptr;

  Carry carry;
  if (rb && rb->_body) {
    const PhysicsBody& old = *rb->_body;
    // The transform is not newer, for instance after a Teleport that has not been written back, so
    // the body's pose and stamp are kept. Otherwise the new body starts from the transform.
    if (go.transform().WorldStamp() <= old.syncedStamp) {
      carry.fromBody = true;
      ObjectPose(old.object->getWorldTransform(), old.offset, carry.position, carry.rotation);
      carry.syncedStamp = old.syncedStamp;
    }
    // Saves the velocities into the Rigidbody, from where AddSimulated hands them to the new body.
    // The old pose must have been read by now.
    RemoveBody(rb->_body);
  }
  // RemoveBody clears _body on all colliders of a shared body, so no body is removed twice.
  for (Collider* c : colliders)
    if (c->_body) RemoveBody(c->_body);
  // An object being deactivated or destroyed: its other components are about to leave too.
  if (!go.activeInHierarchy()) return;

  std::vector<Collider*> solid;
  for (Collider* c : colliders) {
    if (c->_world != this) continue;
    if (rb && !c->_isTrigger)
      solid.push_back(c);
    else
      AddSingle(*c, rb);
  }
  if (rb && !solid.empty()) AddSimulated(*rb, solid, carry);
}

PhysicsBody* PhysicsWorld::Insert(std::unique_ptr<PhysicsBody> body) {
  body->index = int(_bodies.size());
  if (body->kind != Kind::Static) {
    body->moverIndex = int(_movers.size());
    _movers.push_back(body.get());
  }
  _bodies.push_back(std::move(body));
  StartWatching(*_bodies.back());
  return _bodies.back().get();
}

// Fixed geometry lives in the broadphase only, not in the Bullet world's object list: the step
// walks that list several times (bounds, islands), and fixed cells never need it. It is never
// simulated, so only the proxy matters; contacts and queries find it through the broadphase.
void PhysicsWorld::AddFixed(PhysicsBody& body) {
  btCollisionObject& object = *body.object;
  btVector3 min, max;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
  object.setBroadphaseHandle(_broadphase->createProxy(min, max, object.getCollisionShape()->getShapeType(), &object,
                                                      LayerGroup(body.layer), int(_layerCollides[size_t(body.layer)]),
                                                      _dispatcher.get()));
  CountFixed(body, body.layer, 1);
}

void PhysicsWorld::CountFixed(const PhysicsBody& body, int layer, int delta) {
  if (body.kind != Kind::Static) return;
  int& n = _fixedPerLayer[size_t(layer)];
  n += delta;
  if (n > 0)
    _fixedLayers |= 1u << layer;
  else
    _fixedLayers &= ~(1u << layer);
}

void PhysicsWorld::RemoveFixed(PhysicsBody& body) {
  btCollisionObject& object = *body.object;
  btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (!proxy) return;
  CountFixed(body, std::countr_zero(std::uint32_t(proxy->m_collisionFilterGroup)), -1);
  _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, _dispatcher.get());
  _broadphase->destroyProxy(proxy, _dispatcher.get());
  object.setBroadphaseHandle(nullptr);
}

void PhysicsWorld::SetFilterBits(PhysicsBody& body, int layer) {
  NotePlacement(body, body.layer);
  NotePlacement(body, layer);
  btBroadphaseProxy* proxy = body.object->getBroadphaseHandle();
  if (!proxy) return;
  CountFixed(body, std::countr_zero(std::uint32_t(proxy->m_collisionFilterGroup)), -1);
  CountFixed(body, layer, 1);
  proxy->m_collisionFilterGroup = LayerGroup(layer);
  proxy->m_collisionFilterMask = int(_layerCollides[size_t(layer)]);
}

std::uint64_t PhysicsWorld::StaticPlacementRevision(int layerMask) {
  std::uint64_t latest = 0;
  for (size_t layer = 0; layer < _placements.size(); ++layer)
    if ((std::uint32_t(layerMask) >> layer) & 1u) latest = std::max(latest, _placements[layer]);
  return latest;
}

// Solid fixed geometry on `layer` appeared, moved or changed layer.
void PhysicsWorld::NotePlacement(const PhysicsBody& body, int layer) {
  if (body.kind == Kind::Static && !body.trigger) _placements[size_t(layer)] = ++_placementCount;
}

void PhysicsWorld::StartWatching(PhysicsBody& body) {
  Transform& t = body.gameObject->transform();
  auto* watch = static_cast<Watch*>(t.watcher());
  if (!watch) {
    auto owned = std::make_unique<Watch>();
    watch = owned.get();
    watch->world = this;
    watch->transform = &t;
    watch->index = _watches.size();
    _watches.push_back(std::move(owned));
    t.SetWatcher(watch);
  }
  watch->bodies.push_back(&body);
}

void PhysicsWorld::StopWatching(PhysicsBody& body) {
  auto* watch = static_cast<Watch*>(body.gameObject->transform().watcher());
  if (!watch) return;
  std::erase(watch->bodies, &body);
  if (!watch->bodies.empty()) return;
  watch->transform->SetWatcher(nullptr);
  if (watch->queued) std::erase(_changed, watch);
  const size_t i = watch->index;
  if (i + 1 < _watches.size()) {
    _watches[i] = std::move(_watches.back());
    _watches[i]->index = i;
  }
  _watches.pop_back();
}

PhysicsBody* PhysicsWorld::AddSingle(Collider& c, Rigidbody* rb) {
  GameObject& go = *c.gameObject();
  const Transform& t = go.transform();
  auto body = std::make_unique<PhysicsBody>();
  body->gameObject = &go;
  body->rigidbody = rb;
  body->colliders = {&c};
  body->kind = rb ? Kind::Kinematic : Kind::Static;
  body->trigger = c._isTrigger;
  body->layer = PhysicsBody::LayerOf(go);
  body->scale = t.lossyScale();
  body->offset = c._center * body->scale;
  body->syncedStamp = t.WorldStamp();

  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c.Shape(body->scale));
  int flags = rb ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (body->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  object->setActivationState(rb ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  const btTransform pose = ShapePose(t.position(), t.rotation(), body->offset);
  object->setWorldTransform(pose);
  object->setInterpolationWorldTransform(pose);
  object->setUserPointer(body.get());
  body->object = std::move(object);

  PhysicsBody* raw = Insert(std::move(body));
  c._body = raw;
  NotePlacement(*raw, raw->layer);
  if (raw->kind == Kind::Static)
    AddFixed(*raw);
  else
    _dynamics->addCollisionObject(raw->object.get(), LayerGroup(raw->layer), int(_layerCollides[size_t(raw->layer)]));
  return raw;
}

PhysicsBody* PhysicsWorld::AddSimulated(Rigidbody& rb, const std::vector<Collider*>& solid, const Carry& carry) {
  GameObject& go = *rb.gameObject();
  const Transform& t = go.transform();
  auto body = std::make_unique<PhysicsBody>();
  body->gameObject = &go;
  body->rigidbody = &rb;
  body->colliders = solid;
  body->kind = rb._isKinematic ? Kind::Kinematic : Kind::Dynamic;
  body->isSimulated = true;
  body->layer = PhysicsBody::LayerOf(go);
  body->scale = t.lossyScale();

  btCollisionShape* shape = nullptr;
  if (solid.size() == 1) {
    shape = solid[0]->Shape(body->scale);
    body->offset = solid[0]->_center * body->scale;
  } else {
    body->compound = std::make_unique<btCompoundShape>(true, int(solid.size()));
    for (Collider* c : solid)
      body->compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(c->_center * body->scale)),
                                    c->Shape(body->scale));
    shape = body->compound.get();
  }

  const bool kinematic = body->kind == Kind::Kinematic;
  const float mass = kinematic ? 0.f : rb._mass;
  btVector3 inertia(0, 0, 0);
  if (mass > 0) shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  const Vector3 position = carry.fromBody ? carry.position : t.position();
  const Quaternion rotation = carry.fromBody ? carry.rotation : t.rotation();
  info.m_startWorldTransform = ShapePose(position, rotation, body->offset);
  info.m_restitution = 0.f;
  auto rigid = std::make_unique<btRigidBody>(info);
  if (kinematic) {
    rigid->setCollisionFlags((rigid->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid->setActivationState(DISABLE_DEACTIVATION);
  }
  if (rb._freezeRotation) rigid->setAngularFactor(0.f);
  if (!rb._useGravity) rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rigid->setUserPointer(body.get());
  body->syncedStamp = carry.fromBody ? carry.syncedStamp : t.WorldStamp();
  btRigidBody* raw = rigid.get();
  body->object = std::move(rigid);

  PhysicsBody* pb = Insert(std::move(body));
  for (Collider* c : solid) c->_body = pb;
  rb._body = pb;
  _dynamics->addRigidBody(raw, LayerGroup(pb->layer), int(_layerCollides[size_t(pb->layer)]));
  if (!kinematic) {
    raw->setLinearVelocity(ToBt(rb._velocity));
    raw->setAngularVelocity(ToBt(rb._freezeRotation ? Vector3(0.f) : rb._angularVelocity));
  }
  return pb;
}

void PhysicsWorld::RemoveBody(PhysicsBody* body) {
  btCollisionObject* object = body->object.get();
  if (!body->trigger) WakeContacts(object);
  if (btRigidBody* rigid = body->simulated()) {
    Rigidbody& rb = *body->rigidbody;
    // A kinematic body's speed came from its moves; it does not carry over.
    const bool keep = body->kind == Kind::Dynamic;
    rb._velocity = keep ? FromBt(rigid->getLinearVelocity()) : Vector3(0.f);
    rb._angularVelocity = keep ? FromBt(rigid->getAngularVelocity()) : Vector3(0.f);
    rb._body = nullptr;
    _dynamics->removeRigidBody(rigid);
  } else if (body->kind == Kind::Static) {
    RemoveFixed(*body);
  } else {
    _dynamics->removeCollisionObject(object);
  }
  for (Collider* c : body->colliders) c->_body = nullptr;
  if (body->boundsStale) std::erase(_staleBounds, body);
  StopWatching(*body);
  if (body->moverIndex >= 0) {
    const size_t m = size_t(body->moverIndex);
    _movers[m] = _movers.back();
    _movers[m]->moverIndex = int(m);
    _movers.pop_back();
    body->moverIndex = -1;
  }

  const size_t i = size_t(body->index);
  std::unique_ptr<PhysicsBody> owned = std::move(_bodies[i]);
  if (i + 1 < _bodies.size()) {
    _bodies[i] = std::move(_bodies.back());
    _bodies[i]->index = int(i);
  }
  _bodies.pop_back();
}

// Bullet does not wake bodies resting on something that moves or goes away; we do, so nothing
// hangs in the air over a hole.
void PhysicsWorld::WakeContacts(const btCollisionObject* object) {
  const int n = _dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* other = m->getBody0() == object ? m->getBody1()
                                     : m->getBody1() == object ? m->getBody0()
                                                               : nullptr;
    // Without the force argument, activate() leaves static and kinematic neighbours as they are.
    if (other) const_cast<btCollisionObject*>(other)->activate();
  }
}

// ---------------------------------------------------------------- poses

void PhysicsWorld::PushPose(PhysicsBody& body) {
  const Transform& t = body.gameObject->transform();
  const btTransform pose = ShapePose(t.position(), t.rotation(), body.offset);
  btCollisionObject* object = body.object.get();
  if (btRigidBody* rigid = body.simulated()) {
    rigid->setCenterOfMassTransform(pose);  // a teleport: no speed derived from it
    if (body.kind == Kind::Dynamic) rigid->activate(true);
  } else {
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
  }
  _dynamics->updateSingleAabb(object);
  NotePlacement(body, body.layer);
  if (body.kind == Kind::Static && !body.trigger) WakeContacts(object);
}

// Bullet refreshes the bounds of moving bodies at each step; a query in between refreshes the
// ones that were teleported, so turning on the spot does not cost a broadphase update.
void PhysicsWorld::MarkBoundsStale(PhysicsBody& body) {
  // Keeps a body from entering the list twice, so ten turns between two queries still cost one
  // bounds update.
  if (body.boundsStale) return;
  body.boundsStale = true;
  _staleBounds.push_back(&body);
}

void PhysicsWorld::RefreshStaleBounds() {
  for (PhysicsBody* body : _staleBounds) {
    _dynamics->updateSingleAabb(body->object.get());
    body->boundsStale = false;
  }
  _staleBounds.clear();
}

// Brings one body up to date when its transform is newer. A changed scale rebuilds the object, so
// rb._body may point to a different body afterwards.
void PhysicsWorld::SyncBody(Rigidbody& rb) {
  PhysicsBody* body = rb._body;
  if (!body) return;
  const Transform& t = rb.transform();
  const std::uint64_t stamp = t.WorldStamp();
  if (stamp <= body->syncedStamp) return;
  if (t.lossyScale() != body->scale) {
    Rebuild(*rb.gameObject());
    return;
  }
  body->syncedStamp = stamp;
  PushPose(*body);
}

// Moves a simulated body, which must exist, and leaves the transform as it is until _writeBack
// brings the pose there in the next step. The stamp is not touched, so a newer transform change
// still wins at the next sync.
void PhysicsWorld::Teleport(Rigidbody& rb, const Vector3& position, const Quaternion& rotation) {
  PhysicsBody& body = *rb._body;
  btRigidBody* rigid = body.simulated();
  rigid->setCenterOfMassTransform(ShapePose(position, rotation, body.offset));
  if (body.kind == Kind::Dynamic) rigid->activate(true);
  MarkBoundsStale(body);
  rb._writeBack = true;
}

void PhysicsWorld::WriteBackPose(Rigidbody& rb) {
  PhysicsBody* body = rb._body;
  if (!body) return;
  Transform& t = rb.transform();
  if (t.WorldStamp() > body->syncedStamp) return;  // the transform is newer
  Vector3 position;
  Quaternion rotation;
  ObjectPose(body->object->getWorldTransform(), body->offset, position, rotation);
  t.SetPositionAndRotation(position, rotation);
  // The body itself has just changed the transform; recording the latest stamp keeps the next sync
  // from taking that for an outside move.
  body->syncedStamp = Transform::LatestStamp();
}

// Visits only the bodies of objects that changed, in the order of the world's list as a walk
// over every body would.
void PhysicsWorld::SyncAll() {
  _syncList.clear();
  for (Watch* watch : _changed) {
    watch->queued = false;
    _syncList.insert(_syncList.end(), watch->bodies.begin(), watch->bodies.end());
  }
  _changed.clear();
  std::sort(_syncList.begin(), _syncList.end(), [](const PhysicsBody* a, const PhysicsBody* b) { return a->index < b->index; });
  for (PhysicsBody* changed : _syncList) {
    PhysicsBody& body = *changed;
    const int layer = PhysicsBody::LayerOf(*body.gameObject);
    if (layer != body.layer) {
      body.layer = layer;
      SetFilterBits(body, layer);
      _dynamics->refreshBroadphaseProxy(body.object.get());
    }
    const Transform& t = body.gameObject->transform();
    const std::uint64_t stamp = t.WorldStamp();
    if (stamp <= body.syncedStamp) continue;
    if (t.lossyScale() != body.scale) {
      _rebuildQueue.emplace_back(body.gameObject);
      continue;
    }
    body.syncedStamp = stamp;
    PushPose(body);
  }
  if (!_rebuildQueue.empty()) {
    std::vector<Ref<GameObject>> queue;
    queue.swap(_rebuildQueue);
    for (auto& go : queue)
      if (go) Rebuild(*go);
  }
  _syncedUpTo = Transform::LatestStamp();
}

void PhysicsWorld::SyncTransforms() { SyncAll(); }

void PhysicsWorld::SyncForQuery() {
  // With autoSyncTransforms off, queries see the poses of the last sync plus any teleports, whose
  // bounds are refreshed either way.
  if (autoSyncTransforms && Transform::LatestStamp() != _syncedUpTo) SyncAll();
  if (!_staleBounds.empty()) RefreshStaleBounds();
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Simulate(float dt) {
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (!(dt > 0)) return;
  ++_step;
  // Comes before the inputs, so that moves and forces act on the newest pose, and on the new body
  // where a changed scale caused a rebuild.
  SyncAll();
  ApplyBodyInputs(dt);
  for (PhysicsBody* body : _staleBounds) body->boundsStale = false;  // the step refreshes them
  _staleBounds.clear();
  // With zero substeps allowed, Bullet takes dt as one whole step instead of splitting it or
  // saving up time.
  _dynamics->stepSimulation(dt, 0, dt);
  // Transforms are written before events are delivered, so handlers find the poses after the step.
  WriteBack();
  ScanContacts();
  Deliver();
}

// Turns the moves and forces gathered on each Rigidbody into Bullet state and clears them, so that
// each acts for one step only.
void PhysicsWorld::ApplyBodyInputs(float dt) {
  for (Rigidbody* rb : _rigidbodies) {
    const bool moving = rb->_hasMovePosition || rb->_hasMoveRotation;
    PhysicsBody* body = rb->_body;
    if (!body) {  // nothing to simulate: moves go straight to the transform
      if (rb->_hasMovePosition) rb->transform().SetPosition(rb->_movePosition);
      if (rb->_hasMoveRotation) rb->transform().SetRotation(rb->_moveRotation);
      rb->_hasMovePosition = rb->_hasMoveRotation = false;
      rb->_force = Vector3(0.f);
      continue;
    }
    btRigidBody* rigid = body->simulated();
    if (moving) {
      Vector3 position;
      Quaternion rotation;
      // Starts from the current pose, so moving only the position keeps the rotation, and the
      // other way round.
      ObjectPose(rigid->getWorldTransform(), body->offset, position, rotation);
      if (rb->_hasMovePosition) position = rb->_movePosition;
      if (rb->_hasMoveRotation) rotation = rb->_moveRotation;
      const btTransform target = ShapePose(position, rotation, body->offset);
      if (body->kind == Kind::Kinematic) {
        rigid->setWorldTransform(target);  // Bullet derives the speed it travels there with
      } else {
        rigid->setCenterOfMassTransform(target);
        rigid->activate(true);
      }
      rb->_hasMovePosition = rb->_hasMoveRotation = false;
      rb->_writeBack = true;
    }
    if (body->kind == Kind::Dynamic) {
      btVector3 v = rigid->getLinearVelocity();
      if (rb->_force != Vector3(0.f)) {
        // The force counts as an acceleration by now, as mass is not applied here: 10 over a step
        // of 0.02 adds 0.2.
        v += ToBt(rb->_force * dt);
        rigid->activate(true);
      }
      // Clamped so that strong drag stops the body instead of reversing it: at a step of 0.02,
      // drag 2 keeps 0.96 of the speed and drag 60 keeps none.
      if (rb->_drag > 0) v *= std::max(0.f, 1.f - rb->_drag * dt);
      rigid->setLinearVelocity(v);
      // Bullet adds gravity inside the step, so it is included here to get the speed the body
      // meets a contact with.
      body->velocityBeforeStep = FromBt(v + rigid->getGravity() * dt);
      // Noted before the step, since a body that falls asleep during it may still have moved and
      // has to be written back.
      if (rigid->isActive()) rb->_writeBack = true;
    }
    rb->_force = Vector3(0.f);
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* rb : _rigidbodies) {
    PhysicsBody* body = rb->_body;
    if (!body) continue;
    // Sleeping bodies are skipped, so their transforms keep their stamps and cause no work in the
    // next sync.
    const bool write = rb->_writeBack || (body->kind == Kind::Dynamic && body->object->isActive());
    rb->_writeBack = false;
    if (!write) continue;
    Vector3 position;
    Quaternion rotation;
    ObjectPose(body->object->getWorldTransform(), body->offset, position, rotation);
    rb->transform().SetPositionAndRotation(position, rotation);
    // Marks only the simulated body. Triggers on the same object keep their older stamp, which is
    // how the next SyncAll finds them and makes them follow.
    body->syncedStamp = Transform::LatestStamp();
  }
}

}  // namespace engine
