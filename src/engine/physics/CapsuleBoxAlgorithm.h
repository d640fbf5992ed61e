#pragma once
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

namespace engine {

// Bullet's own capsule–box narrowphase, skipped while the pair holds no contact point and the
// shapes are clearly further apart than a contact could be made at. A character standing on the
// floor overlaps its neighbours' bounds most steps without touching them, and each of those would
// cost a full GJK run that finds nothing. Whenever the narrowphase could change the manifold, the
// wrapped algorithm runs exactly as Bullet would run it, so the simulation is the same.
class CapsuleBoxAlgorithm : public btCollisionAlgorithm {
 public:
  // Wraps the create function Bullet's configuration picks for this pair of shape types.
  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    explicit CreateFunc(btCollisionAlgorithmCreateFunc* inner) : inner(inner) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
    btCollisionAlgorithmCreateFunc* inner;
  };

  // Extra distance beyond Bullet's contact breaking threshold before a pair counts as apart:
  // covers GJK's float error with room to spare.
  static constexpr float SLACK = 0.01f;

  CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, btCollisionAlgorithm* inner);
  ~CapsuleBoxAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1, const btDispatcherInfo& info,
                                 btManifoldResult* result) override;
  void getAllContactManifolds(btManifoldArray& manifolds) override;

  // A lower bound of the gap between a capsule and a box (negative when they may overlap).
  static float GapLowerBound(const btCollisionObjectWrapper& capsule, const btCollisionObjectWrapper& box);

 private:
  btCollisionAlgorithm* _inner;
  btPersistentManifold* _manifold = nullptr;  // the wrapped algorithm's, once it made one
};

}  // namespace engine
