// Contact bookkeeping and callback delivery of PhysicsWorld.
#include <btBulletDynamicsCommon.h>

#include "engine/object/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace bullet;
using Kind = PhysicsBody::Kind;

void PhysicsWorld::ScanContacts() {
  const int n = _dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) ScanManifold(*_dispatcher->getManifoldByIndexInternal(i));
  _contacts.EndUnseen(_step, [&](ContactTracker::Pair& p) {
    if (p.trigger) _events.push_back(ExitEvent(p));
  });
}

void PhysicsWorld::ScanManifold(btPersistentManifold& m) {
  const int count = m.getNumContacts();
  if (count == 0) return;
  const PhysicsBody* a = PhysicsBody::Of(m.getBody0());
  const PhysicsBody* b = PhysicsBody::Of(m.getBody1());
  if (!a || !b) return;
  const bool trigger = a->trigger || b->trigger;
  if (!trigger && a->kind != Kind::Dynamic && b->kind != Kind::Dynamic) return;
  for (int k = 0; k < count; ++k) {
    const btManifoldPoint& pt = m.getContactPoint(k);
    Collider* ca = a->ColliderAt(pt.m_index0);
    Collider* cb = b->ColliderAt(pt.m_index1);
    // A trigger overlap lasts exactly while the shapes overlap. A contact lasts while Bullet keeps
    // points for the pair: from the step the solver starts holding the bodies apart (a couple of
    // centimetres out) until they part by as much again, so a resting contact never flickers.
    if (trigger && pt.getDistance() > 0) continue;
    if (!_contacts.Touch(*ca, *cb, trigger, _step)) continue;
    if (trigger)
      QueueTrigger(*ca, *cb);
    else
      QueueCollision(*ca, *cb, m);
  }
}

void PhysicsWorld::QueueTrigger(Collider& a, Collider& b) {
  PendingEvent e;
  e.type = PendingEvent::TriggerEnter;
  e.a = &a;
  e.b = &b;
  e.idA = a._id;
  e.idB = b._id;
  _events.push_back(std::move(e));
}

void PhysicsWorld::QueueCollision(Collider& a, Collider& b, const btPersistentManifold& m) {
  PendingEvent e;
  e.type = PendingEvent::CollisionEnter;
  e.a = &a;
  e.b = &b;
  e.idA = a._id;
  e.idB = b._id;
  const PhysicsBody* ba = PhysicsBody::Of(m.getBody0());
  const PhysicsBody* bb = PhysicsBody::Of(m.getBody1());
  for (int k = 0; k < m.getNumContacts() && e.contactCount < Collision::MAX_CONTACTS; ++k) {
    const btManifoldPoint& pt = m.getContactPoint(k);
    if (ba->ColliderAt(pt.m_index0) != &a || bb->ColliderAt(pt.m_index1) != &b) continue;
    ContactPoint& cp = e.contacts[size_t(e.contactCount++)];
    cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
    cp.normal = FromBt(pt.m_normalWorldOnB);  // Bullet's normal points from B towards A
    cp.separation = pt.getDistance();
    cp.thisCollider = &a;
    cp.otherCollider = &b;
  }
  e.relativeVelocity = ba->ApproachVelocity() - bb->ApproachVelocity();
  _events.push_back(std::move(e));
}

bool PhysicsWorld::StillDeliverable(const PendingEvent& e) const {
  if (!e.a || !e.b) return false;
  // Exits go out while both colliders exist; begins only while both are still in this world.
  if (e.type == PendingEvent::TriggerExit) return true;
  return e.a->_world == this && e.b->_world == this;
}

PhysicsWorld::PendingEvent PhysicsWorld::ExitEvent(const ContactTracker::Pair& p) {
  PendingEvent e;
  e.type = PendingEvent::TriggerExit;
  e.a = p.a;
  e.b = p.b;
  e.idA = p.idA;
  e.idB = p.idB;
  // Only a side that heard the overlap begin hears it end.
  e.tellA = p.heardA;
  e.tellB = p.heardB;
  return e;
}

void PhysicsWorld::Deliver() {
  for (_deliverCursor = 0; _deliverCursor < _events.size(); ++_deliverCursor) {
    const PendingEvent e = _events[_deliverCursor];  // a copy: callbacks may mark the list
    if (e.type != PendingEvent::None) DeliverOne(e);
  }
  _events.clear();
  _deliverCursor = NOT_DELIVERING;
}

void PhysicsWorld::DeliverOne(const PendingEvent& e) {
  const bool enter = e.type == PendingEvent::TriggerEnter;
  if (e.tellA && StillDeliverable(e)) {
    if (enter) _contacts.MarkHeard(e.idA, e.idB, e.idA);
    Send(e, true);
  }
  if (e.tellB && StillDeliverable(e)) {
    if (enter) _contacts.MarkHeard(e.idA, e.idB, e.idB);
    Send(e, false);
  }
}

void PhysicsWorld::Send(const PendingEvent& e, bool toA) {
  Collider* self = toA ? e.a.Get() : e.b.Get();
  Collider* other = toA ? e.b.Get() : e.a.Get();
  GameObject* go = self->gameObject();

  Collision collision;
  if (e.type == PendingEvent::CollisionEnter) {
    collision.collider = other;
    collision.rigidbody = other->attachedRigidbody();
    collision.gameObject = other->gameObject();
    collision.transform = &other->transform();
    collision.relativeVelocity = toA ? e.relativeVelocity : -e.relativeVelocity;
    collision.contactCount = e.contactCount;
    for (int i = 0; i < e.contactCount; ++i) {
      ContactPoint cp = e.contacts[size_t(i)];
      if (!toA) {
        cp.normal = -cp.normal;
        std::swap(cp.thisCollider, cp.otherCollider);
      }
      collision.contacts[size_t(i)] = cp;
    }
  }

  std::vector<Ref<Component>> targets;
  for (Component* c : go->GetComponents<Component>()) targets.emplace_back(c);
  for (auto& target : targets) {
    if (!StillDeliverable(e)) return;  // an earlier callback destroyed or removed one side
    Component* c = target.Get();
    if (!c) continue;
    switch (e.type) {
      case PendingEvent::CollisionEnter: c->OnCollisionEnter(collision); break;
      case PendingEvent::TriggerEnter: c->OnTriggerEnter(other); break;
      case PendingEvent::TriggerExit: c->OnTriggerExit(other); break;
      case PendingEvent::None: break;
    }
  }
}

}  // namespace engine
