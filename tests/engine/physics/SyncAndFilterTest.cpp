// What the step pushes into the physics world (only what changed, found through the transforms'
// watchers) and how queries pick candidates by layer from the broadphase's group bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "PhysicsFixture.h"

using namespace engine;
using hf_test::PhysicsFixture;

namespace {

constexpr int CELL = 8, CHARACTER = 9;
// Shifts an unsigned 1 because layer 31 is used below; its bit is the sign bit, so that mask is a
// negative int.
constexpr int Bit(int layer) { return int(1u << layer); }

class SyncAndFilterTest : public PhysicsFixture {
 protected:
  // Looks straight down from y = 5 to y = -5, so it finds a cell whose top is at y = 0. Any
  // collider on the mask's layers counts, triggers included.
  static bool FloorAt(float x, float z, int mask = Physics::ALL_LAYERS) {
    return Physics::Raycast({x, 5, z}, {0, -1, 0}, 10.f, mask, QueryTriggerInteraction::Collide);
  }
  // Returns a set, so order doesn't matter and colliders with equal names collapse into one entry.
  // The radius of 50 takes in the whole scene, leaving mask and trigger option as the only
  // filters.
  static std::set<std::string> Overlapping(int mask, QueryTriggerInteraction triggers) {
    std::set<std::string> names;
    for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 50.f, mask, triggers)) names.insert(c->gameObject()->name());
    return names;
  }
};

// Each way a piece of fixed geometry can end up somewhere else without a rigidbody.
TEST_F(SyncAndFilterTest, FixedGeometryMovedByAnyTransformIsWhereTheStepSaysIt) {
  struct Case {
    const char* name;
    void (*move)(GameObject* cell, GameObject* holder);  // takes the cell from x = 0 to x = 6
  } cases[] = {
      {"own position", [](GameObject* cell, GameObject*) { cell->transform().SetPosition({6, -0.5f, 0}); }},
      {"parent moved", [](GameObject*, GameObject* holder) { holder->transform().SetPosition({6, 0, 0}); }},
      {"grandparent moved",
       [](GameObject*, GameObject* holder) { holder->parent()->transform().SetPosition({6, 0, 0}); }},
      {"new parent, then it moves",
       [](GameObject* cell, GameObject* holder) {
         GameObject* other = GameObject::Create("Other");
         // Syncing before and after the new parent is set makes the last move a change of its own.
         // It has to be noticed through a parent the cell did not have when it first entered
         // physics.
         Physics::SyncTransforms();
         cell->transform().SetParent(&other->transform());
         Physics::SyncTransforms();
         other->transform().SetPosition({6, 0, 0});
         (void)holder;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* top = GameObject::Create("Top");
    GameObject* holder = GameObject::Create("Holder", &top->transform());
    GameObject* cell = Cell("Cell", 0, 0, CELL);
    cell->transform().SetParent(&holder->transform());
    Steps(1);
    // Proves the cell was in place before the move; otherwise the check that x = 0 is empty would
    // pass for nothing.
    ASSERT_TRUE(FloorAt(0, 0));
    c.move(cell, holder);
    Steps(1);
    EXPECT_TRUE(FloorAt(6, 0));
    EXPECT_FALSE(FloorAt(0, 0));
    // Clears the row's tree, because a cell left at x = 6 would satisfy the next row's check by
    // itself. The row that hangs its cell under Other comes last, as that cell no longer belongs
    // to Top.
    Object::DestroyImmediate(top);
    Steps(1);
  }
}

TEST_F(SyncAndFilterTest, BallRestingOnACellFallsWhenTheCellIsMovedAway) {
  GameObject* cell = Cell("Cell", 0, 0);
  GameObject* ball = Ball("Ball", {0, 0.5f, 0}, 0.5f);
  StepSeconds(3);  // long enough to fall asleep
  const float rested = ball->transform().position().y;
  EXPECT_NEAR(rested, 0.5f, 0.05f);
  // Only the cell's transform changes and nothing touches the ball, so the step itself has to wake
  // a sleeping body whose support is gone.
  cell->transform().SetPosition({10, -0.5f, 0});
  StepSeconds(0.5f);
  EXPECT_LT(ball->transform().position().y, rested - 0.5f);
}

TEST_F(SyncAndFilterTest, QueriesTakeTheLayerMaskFromTheBroadphaseGroups) {
  Box("Cell", {0, -0.5f, 0}, {2, 1, 2}, CELL);
  Capsule("Runner", {3, 0, 0}, 0.3f, 1.f, CHARACTER);
  Box("Default", {-3, 0, 0});
  // Layer 31 makes the mask negative, which catches any code that treats the sign of a mask as
  // special.
  Box("Top", {0, 0, 3}, {1, 1, 1}, 31);  // the sign bit of a mask
  // The only object on layer 3 is a trigger, so Bit(3) with Ignore must come back empty even
  // though the layer matches.
  GameObject* zone = Ball("Zone", {0, 0, -3}, 0.5f, false, 3);
  zone->GetComponent<SphereCollider>()->SetIsTrigger(true);
  Steps(1);

  using Names = std::set<std::string>;
  struct Case {
    int mask;
    QueryTriggerInteraction triggers;
    Names expected;
  } cases[] = {
      {Physics::ALL_LAYERS, QueryTriggerInteraction::Collide, {"Cell", "Runner", "Default", "Top", "Zone"}},
      {Physics::ALL_LAYERS, QueryTriggerInteraction::Ignore, {"Cell", "Runner", "Default", "Top"}},
      {Bit(CELL), QueryTriggerInteraction::Collide, {"Cell"}},
      {Bit(CHARACTER), QueryTriggerInteraction::Collide, {"Runner"}},
      {~Bit(CELL), QueryTriggerInteraction::Collide, {"Runner", "Default", "Top", "Zone"}},
      {Bit(31), QueryTriggerInteraction::Collide, {"Top"}},
      {Bit(3), QueryTriggerInteraction::Ignore, {}},
      {Bit(3) | Bit(0), QueryTriggerInteraction::Collide, {"Zone", "Default"}},
      {0, QueryTriggerInteraction::Collide, {}},
  };
  // A mask of 0 selects nothing rather than everything, and ~Bit(CELL) still includes layer 31.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << std::hex << c.mask);
    EXPECT_EQ(Overlapping(c.mask, c.triggers), c.expected);
  }
}

TEST_F(SyncAndFilterTest, NewLayerCountsForQueriesAtOnceAndForPairsFromTheNextStep) {
  GameObject* cell = Cell("Cell", 0, 0, CELL);
  Steps(1);
  cell->SetLayer(5);
  EXPECT_FALSE(FloorAt(0, 0, Bit(CELL))) << "no step between the change and the query";
  EXPECT_TRUE(FloorAt(0, 0, Bit(5)));

  // Pairs both ways: the ball and the cell meet only while their layers collide.
  Physics::IgnoreLayerCollision(5, CHARACTER);
  // The ball's bottom starts at y = 0.1, just above the cell. Its centre can get below 0 only by
  // passing through.
  GameObject* ball = Ball("Ball", {0, 0.6f, 0}, 0.5f, true, CHARACTER);
  StepSeconds(0.5f);
  EXPECT_LT(ball->transform().position().y, 0.f) << "ignored pair: falls through";
  ball->GetComponent<Rigidbody>()->SetPosition({0, 0.6f, 0});
  // Without this the speed gained in the fall would carry over into the next phase.
  ball->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.f));
  cell->SetLayer(CELL);
  StepSeconds(0.5f);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f) << "back on a colliding layer: rests on it";
  // Now the ball changes layer while the cell keeps its own. The ball already rests on the cell,
  // so the change must also end a contact that exists, not just prevent a new one.
  ball->SetLayer(5);
  ball->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.f));
  Physics::IgnoreLayerCollision(5, CELL);
  StepSeconds(0.5f);
  EXPECT_LT(ball->transform().position().y, 0.f) << "the other side of the pair moved to the ignored layer";
}

// Bullet moves bodies that stay put into the tree where fixed geometry rests; a query whose mask
// has no fixed layer leaves that tree out only while nothing resting there could match.
TEST_F(SyncAndFilterTest, QueriesWithoutFixedLayersStillSeeBodiesAtRest) {
  for (int x = -3; x <= 3; ++x)
    for (int z = -3; z <= 3; ++z) Cell("Cell", float(x), float(z), CELL);
  GameObject* still = Capsule("Still", {-2, 0, 0}, 0.3f, 1.f, CHARACTER);
  // Kinematic and never moved, this body stays put for the whole test, while the walker gets a new
  // target in each phase.
  still->GetComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* walker = Capsule("Walker", {2, 0, 0}, 0.3f, 1.f, CHARACTER);
  // Asks the same spot in three ways and returns the three counts. The sphere of radius 0.5 at y =
  // 0.5 touches the floor just at the point below its centre, so it meets one cell and not its
  // neighbours.
  auto probe = [](float x, int mask) {
    RaycastHit ray[4];
    RaycastHit sphere[4];
    Collider* overlap[4];
    const Vector3 at{x, 0.5f, 0};
    return std::tuple{Physics::RaycastNonAlloc(at + Vector3(0, 3, 0), {0, -1, 0}, ray, 5.f, mask),
                      Physics::SphereCastNonAlloc(at, 0.5f, {1, 0, 0}, sphere, 0.f, mask),
                      Physics::OverlapSphereNonAlloc(at, 0.5f, overlap, mask)};
  };
  for (int phase = 0; phase < 2; ++phase) {
    SCOPED_TRACE(phase == 0 ? "just placed" : "resting long");
    // The second phase adds 200 ticks, 4 seconds, to the first, which gives resting bodies time to
    // change trees. The expected counts are the same in both phases.
    Steps(phase == 0 ? 1 : 200);
    // The target shifts by only 0.001 between phases, far too little to change what the probes at
    // x = 2 find.
    walker->GetComponent<Rigidbody>()->MovePosition({2, 0, 0.001f * float(phase)});
    struct Case {
      float x;
      int mask;
      std::tuple<int, int, int> expected;  // ray, sphere cast, overlap
    } cases[] = {
        {-2, Bit(CHARACTER), {1, 1, 1}}, {2, Bit(CHARACTER), {1, 1, 1}},
        {-2, Bit(CHARACTER) | Bit(CELL), {2, 2, 2}}, {0, Bit(CHARACTER), {0, 0, 0}},
        {0, Bit(CELL), {1, 1, 1}}, {-2, Bit(5), {0, 0, 0}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "x " << c.x << " mask " << std::hex << c.mask);
      EXPECT_EQ(probe(c.x, c.mask), c.expected);
    }
  }
}

}  // namespace
