/*
 * Checks that sending capsule-box pairs through CapsuleBoxAlgorithm leaves a Bullet simulation
 * unchanged to the last bit, and tests its gap bound on fixed poses. Two Arenas, one with Bullet's
 * own algorithm and one with the wrapper, are stepped side by side, and their walkers are compared
 * after each step. SkippablePairs counts pairs far enough apart for the skip, so the comparison
 * cannot pass on a scene that has none. The second test calls GapLowerBound directly, with
 * worked-out gaps or Bullet's GJK distance as the reference.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/CapsuleBoxAlgorithm.h"

using engine::CapsuleBoxAlgorithm;

namespace {

// A bare Bullet world: a floor of unit cells with a step and a trench in it, and capsules walking
// upright and tumbling across, optionally with the capsule-box wrapper in the dispatcher.
struct Arena {
  explicit Arena(bool wrapped) {
    if (wrapped) {
      // The wrapper is handed Bullet's own create function for this pair. It has to be registered
      // before the first step, because a pair keeps the algorithm it was given when first
      // dispatched.
      createFunc = std::make_unique<CapsuleBoxAlgorithm::CreateFunc>(
          config.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE));
      dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, createFunc.get());
      // The dispatcher looks up by the types of both bodies in order, and either may come first,
      // so both orders are registered.
      dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, createFunc.get());
    }
    world.setGravity(btVector3(0, -9.81f, 0));
    for (int x = -4; x <= 4; ++x)
      for (int z = -2; z <= 2; ++z) {
        if (x == 2 && z >= -1 && z <= 1) continue;  // a trench to fall into
        const float top = x == -1 ? 0.08f : 0.f;
        auto cell = std::make_unique<btCollisionObject>();
        cell->setCollisionShape(&cellShape);
        // The half extent is 0.5, so a centre at top - 0.5 puts the upper face at top: 0 for most
        // cells, 0.08 for the step.
        cell->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x + 0.5f, top - 0.5f, z + 0.5f)));
        world.addCollisionObject(cell.get());
        cells.push_back(std::move(cell));
      }
    // The first walker stays upright and heads along +x, over the step and into the trench; the
    // second starts tilted beyond the trench and tumbles the other way.
    AddWalker(btVector3(-3.5f, 1.0f, 0.4f), btVector3(2.f, 0, 0.05f), btQuaternion::getIdentity(), true);
    AddWalker(btVector3(3.3f, 1.2f, -1.2f), btVector3(-1.5f, 0, 0.8f), btQuaternion(btVector3(1, 0, 1), 0.6f), false);
  }
  // The world holds plain pointers, and walkers and cells, declared after it, are destroyed before
  // it. Taking them out first keeps it from reaching freed objects in its own destructor.
  ~Arena() {
    for (auto& w : walkers) world.removeRigidBody(w.get());
    for (auto& c : cells) world.removeCollisionObject(c.get());
  }
  void AddWalker(const btVector3& at, const btVector3& velocity, const btQuaternion& tilt, bool upright) {
    btVector3 inertia;
    capsuleShape.calculateLocalInertia(1.f, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &capsuleShape, inertia);
    // With no motion state given, the body takes its starting pose from here.
    info.m_startWorldTransform = btTransform(tilt, at);
    auto body = std::make_unique<btRigidBody>(info);
    // Setting a velocity does not wake a sleeping body, so a walker that fell asleep would ignore
    // Step.
    body->setActivationState(DISABLE_DEACTIVATION);
    body->setLinearVelocity(velocity);
    if (upright) body->setAngularFactor(0.f);
    world.addRigidBody(body.get());
    walkers.push_back(std::move(body));
    // Pushed together with the body: speeds[i] belongs to walkers[i].
    speeds.push_back(velocity);
  }
  // Walkers keep pushing along the floor, as characters do.
  void Step() {
    for (size_t i = 0; i < walkers.size(); ++i) {
      const btVector3 v = walkers[i]->getLinearVelocity();
      // Only x and z are reset; y is kept so that gravity and the floor still decide the height.
      walkers[i]->setLinearVelocity(btVector3(speeds[i].x(), v.y(), speeds[i].z()));
    }
    // Zero substeps makes Bullet advance once by exactly the time given, with no remainder carried
    // over between calls.
    world.stepSimulation(1.f / 60, 0, 1.f / 60);
  }
  // Pairs with an empty manifold whose gap bound is past where the wrapper skips them.
  int SkippablePairs() {
    int n = 0;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const btCollisionObject* a = m->getBody0();
      const btCollisionObject* b = m->getBody1();
      if (m->getNumContacts() != 0) continue;
      const auto type = [](const btCollisionObject* o) { return o->getCollisionShape()->getShapeType(); };
      // Puts the capsule in a when either body is one. With two capsules nothing is swapped and
      // the test on b below drops the pair.
      if (type(a) != CAPSULE_SHAPE_PROXYTYPE) std::swap(a, b);
      // Only capsule-box pairs go through the skip; two capsules meet in Bullet's own algorithm.
      if (type(a) != CAPSULE_SHAPE_PROXYTYPE || type(b) != BOX_SHAPE_PROXYTYPE) continue;
      const btCollisionObjectWrapper capsule(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
      const btCollisionObjectWrapper box(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
      if (CapsuleBoxAlgorithm::GapLowerBound(capsule, box) > m->getContactBreakingThreshold() + CapsuleBoxAlgorithm::SLACK) ++n;
    }
    return n;
  }

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Built from the addresses of the four members above, so those must stay declared before it.
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // The dispatcher keeps only a raw pointer to this, so it has to live as long as pairs are being
  // dispatched.
  std::unique_ptr<btCollisionAlgorithmCreateFunc> createFunc;
  btBoxShape cellShape{btVector3(0.5f, 0.5f, 0.5f)};
  // Radius 0.3 around a core segment 1.0 long, so 1.6 from end to end.
  btCapsuleShape capsuleShape{0.3f, 1.0f};
  std::vector<std::unique_ptr<btCollisionObject>> cells;
  std::vector<std::unique_ptr<btRigidBody>> walkers;
  std::vector<btVector3> speeds;
};

// Compares bytes, which is stricter than ==: 0 and -0 differ, and the unused fourth component of
// each vector counts too.
bool SamePose(const btTransform& a, const btTransform& b) {
  return std::memcmp(&a, &b, sizeof(btTransform)) == 0;
}

TEST(CapsuleBoxAlgorithmTest, SimulationIsBitForBitTheSameAsBulletsOwn) {
  Arena plain(false), wrapped(true);
  int skippable = 0;
  // 240 steps of 1/60 s are four seconds of movement.
  for (int step = 0; step < 240; ++step) {
    plain.Step();
    wrapped.Step();
    skippable += wrapped.SkippablePairs();
    for (size_t i = 0; i < plain.walkers.size(); ++i) {
      ASSERT_TRUE(SamePose(plain.walkers[i]->getWorldTransform(), wrapped.walkers[i]->getWorldTransform()))
          << "walker " << i << " step " << step;
      ASSERT_EQ(plain.walkers[i]->getLinearVelocity(), wrapped.walkers[i]->getLinearVelocity());
    }
    // A wrapper that dropped the manifold of a skipped pair would be caught here even while the
    // poses still agreed.
    ASSERT_EQ(plain.dispatcher.getNumManifolds(), wrapped.dispatcher.getNumManifolds());
  }
  EXPECT_GT(skippable, 50);  // the skip was taken, not just the wrapped path
  // The walkers did cross cells, the step and the hole rather than stand still.
  EXPECT_LT(plain.walkers[0]->getWorldTransform().getOrigin().y(), 0.f) << "into the trench";
  EXPECT_LT(plain.walkers[1]->getWorldTransform().getOrigin().x(), -1.5f) << "over the step";
}

struct GapCase {
  const char* what;
  btTransform capsulePose;
  float expected;  // the true gap between the shapes
  bool exact;      // the bound equals it, not just stays below it
};

TEST(CapsuleBoxAlgorithmTest, GapBoundNeverExceedsTheTrueGap) {
  const btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
  const btCapsuleShape capsule(0.3f, 1.0f);  // core segment from -0.5 to 0.5
  const btTransform boxPose(btQuaternion::getIdentity(), btVector3(0, 0, 0));
  // A quarter turn about z lays the capsule's y axis along x, so at height 0.9 the gap is 0.9 -
  // 0.5 - 0.3 = 0.1.
  const btQuaternion lying(btVector3(0, 0, 1), SIMD_HALF_PI);
  const btQuaternion tilted(btVector3(1, 0, 0), 0.5f);
  // The exact values are the distance from core segment to box, less the radius. On the neighbour
  // cell the segment's lower end is 0.5 to the side and 1.3 - 0.5 - 0.5 = 0.3 above, so sqrt(0.25
  // + 0.09) - 0.3 = 0.283095. Sunk in, the segment enters the box, its distance is 0 and the
  // result is -0.3.
  const GapCase cases[] = {
      {"standing on top", btTransform(btQuaternion::getIdentity(), btVector3(0, 1.3f, 0)), 0.f, true},
      {"standing above", btTransform(btQuaternion::getIdentity(), btVector3(0.2f, 1.5f, 0)), 0.2f, true},
      {"beside, at the edge", btTransform(btQuaternion::getIdentity(), btVector3(0.9f, 0, 0)), 0.1f, true},
      {"on the neighbour cell", btTransform(btQuaternion::getIdentity(), btVector3(1.0f, 1.3f, 0)), 0.283095f, true},
      {"lying across", btTransform(lying, btVector3(0, 0.9f, 0)), 0.1f, true},
      {"sunk into it", btTransform(btQuaternion::getIdentity(), btVector3(0, 0.9f, 0)), -0.3f, true},
      {"tilted beside a corner", btTransform(tilted, btVector3(1.2f, 0.9f, 1.1f)), 0.f, false},
  };
  for (const GapCase& c : cases) {
    // The wrapper refers to the pose without copying it, so c.capsulePose and boxPose must outlive
    // it.
    const btCollisionObjectWrapper capsuleWrap(nullptr, &capsule, nullptr, c.capsulePose, -1, -1);
    const btCollisionObjectWrapper boxWrap(nullptr, &box, nullptr, boxPose, -1, -1);
    const float bound = CapsuleBoxAlgorithm::GapLowerBound(capsuleWrap, boxWrap);
    // For an inexact case expected is not read; the reference is computed below.
    if (c.exact) {
      EXPECT_NEAR(bound, c.expected, 1e-5f) << c.what;
      continue;
    }
    // Bullet's own answer for the tilted case: closest points between the shapes.
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = c.capsulePose;
    input.m_transformB = boxPose;
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector gjk(&capsule, &box, &simplex, &depth);
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    // Without a result m_distance keeps its huge starting value, and the upper limit below would
    // hold for nearly any bound.
    ASSERT_TRUE(result.m_hasResult) << c.what;
    EXPECT_GT(result.m_distance, 0.05f) << c.what;  // apart, so the bound has something to stay under
    EXPECT_LE(bound, result.m_distance) << c.what;
    // A bound of zero or less would also stay below the true gap, but could never tell that the
    // shapes are apart.
    EXPECT_GT(bound, 0.f) << c.what;
  }
}

}  // namespace
