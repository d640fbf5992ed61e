/*
 * Wraps another capsule-box collision algorithm and skips its work while the two shapes are
 * clearly apart. CreateFunc builds the inner algorithm and the wrapper around it; processCollision
 * then compares a cheap lower bound of the gap with the contact distance and calls the inner
 * algorithm only when contact is possible or contacts already exist.
 */
#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  btCollisionAlgorithm* wrapped = inner->CreateCollisionAlgorithm(ci, body0, body1);
  void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
  return new (mem) CapsuleBoxAlgorithm(ci, wrapped);
}

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, btCollisionAlgorithm* inner)
    : btCollisionAlgorithm(ci), _inner(inner) {}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
  // The dispatcher supplied the memory, so the destructor is called by hand and the block is
  // handed back instead of using delete.
  _inner->~btCollisionAlgorithm();
  m_dispatcher->freeCollisionAlgorithm(_inner);
}

float CapsuleBoxAlgorithm::GapLowerBound(const btCollisionObjectWrapper& capsule, const btCollisionObjectWrapper& box) {
  const auto& cap = static_cast<const btCapsuleShape&>(*capsule.getCollisionShape());
  const auto& cube = static_cast<const btBoxShape&>(*box.getCollisionShape());
  // The capsule's core segment in the box's frame; the gap from the segment's bounds to the whole
  // box is never more than the gap to the segment itself, nor to Bullet's rounded-corner box.
  btVector3 axis(0, 0, 0);
  axis[cap.getUpAxis()] = cap.getHalfHeight();
  const btTransform toBox = box.getWorldTransform().inverseTimes(capsule.getWorldTransform());
  const btVector3 a = toBox(axis), b = toBox(-axis);
  const btVector3 h = cube.getHalfExtentsWithMargin();
  btVector3 gap;
  // Distance per axis, zero where the ranges overlap: with h 1, ends at 2 and 5 give 1, ends at -5
  // and -2 also give 1, and ends at 0 and 3 give 0.
  for (int i = 0; i < 3; ++i) gap[i] = std::max({0.f, std::min(a[i], b[i]) - h[i], -h[i] - std::max(a[i], b[i])});
  return gap.length() - cap.getRadius();
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& info, btManifoldResult* result) {
  // The first run makes the manifold, at the moment Bullet would, so manifolds keep their order.
  if (_manifold && _manifold->getNumContacts() == 0) {
    const bool capsuleFirst = body0->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
    const float gap = capsuleFirst ? GapLowerBound(*body0, *body1) : GapLowerBound(*body1, *body0);
    if (gap > _manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold + SLACK) return;
  }
  _inner->processCollision(body0, body1, info, result);
  if (!_manifold) {
    btManifoldArray manifolds;
    _inner->getAllContactManifolds(manifolds);
    // Without exactly one manifold the pointer stays null, and each later call runs the inner
    // algorithm in full.
    if (manifolds.size() == 1) _manifold = manifolds[0];
  }
}

btScalar CapsuleBoxAlgorithm::calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                                    const btDispatcherInfo& info, btManifoldResult* result) {
  return _inner->calculateTimeOfImpact(body0, body1, info, result);
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) { _inner->getAllContactManifolds(manifolds); }

}  // namespace engine
