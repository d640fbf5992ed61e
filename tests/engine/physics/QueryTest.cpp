/*
 * Builds small scenes with the fixture's helpers, asks the physics queries about them, and
 * compares the answers with distances, points and counts worked out by hand from the shapes.
 * Objects enter the query world as they are made, so a test that only places geometry can query
 * without a step. A test that later changes a transform steps, syncs or turns on auto sync before
 * it expects the new pose. The NonAlloc queries fill a caller's buffer and return how many slots
 * they used, so slots past that count mean nothing. The last test uses RaycastNonAlloc as the
 * reference for RayReaches.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "PhysicsFixture.h"

using namespace engine;
using hf_test::PhysicsFixture;

namespace {

// Layer numbers, not masks: a query takes Bit(CELL), which is 256, while Box and Ball take CELL
// itself, 8.
constexpr int CELL = 8, CHARACTER = 9;
constexpr int Bit(int layer) { return 1 << layer; }

class QueryTest : public PhysicsFixture {};

// Checks each axis separately, so a failure names the component that is off. The tolerance applies
// per axis, not to the length of the difference.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// No step runs here, so each shape is still exactly where it was placed and the expected values
// follow from its size. For the capsule, feet at y = 0 and height 1 put the top at y = 1, so a ray
// from y = 3 travels 2. Its side is at x = 10 - 0.3 = 9.7, which is 2.7 from x = 7.
TEST_F(QueryTest, RaycastReportsPointNormalDistanceAndColliderOfEachShape) {
  Box("Box", {0, -0.5f, 0}, {2, 1, 2});
  Ball("Ball", {5, 0, 0}, 0.5f, false);
  GameObject* capsule = Capsule("Capsule", {10, 0, 0});
  capsule->GetComponent<Rigidbody>()->SetIsKinematic(true);

  struct Case {
    const char* target;
    // The direction need not have unit length: the second Ball row passes (0, 0, 2) and still
    // expects 4 - 0.5 = 3.5, so distance is in world units and not in multiples of the direction.
    Vector3 origin, direction;
    float distance;
    Vector3 normal;
  } cases[] = {
      {"Box", {0.3f, 2, 0.1f}, {0, -1, 0}, 2.f, {0, 1, 0}},
      {"Box", {-5, -0.5f, 0}, {1, 0, 0}, 4.f, {-1, 0, 0}},
      {"Ball", {5, 3, 0}, {0, -1, 0}, 2.5f, {0, 1, 0}},
      {"Ball", {5, 0, -4}, {0, 0, 2}, 3.5f, {0, 0, -1}},
      {"Capsule", {10, 3, 0}, {0, -1, 0}, 2.f, {0, 1, 0}},       // the top of the cap
      {"Capsule", {7, 0.5f, 0}, {1, 0, 0}, 2.7f, {-1, 0, 0}},    // the side at radius 0.3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit, 100.f));
    EXPECT_EQ(hit.gameObject()->name(), c.target);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // Normalizing matters for the row with a direction of length 2; without it the expected point
    // would lie 7 units along the ray instead of 3.5.
    ExpectNear(hit.point, c.origin + glm::normalize(c.direction) * c.distance);
    ExpectNear(hit.normal, c.normal, 1e-5f);
  }
}

TEST_F(QueryTest, RayLengthIncludesAHitExactlyAtItsEnd) {
  Box("Floor", {0, -0.5f, 0}, {4, 1, 4});
  // The ground probe: from the top of a 1-high character standing at the floor.
  EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, -1, 0}, 1.1f));
  // The floor's top is at y = 0, exactly 1 below the origin, so the limit is inclusive: 1.0 hits
  // and 0.99 misses.
  EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, -1, 0}, 1.0f));
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, -1, 0}, 0.99f));
  // The floor now lies behind the origin, and a ray looks only ahead, however long it is.
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 1, 0}, 10.f));
}

// Outer spans -1 to 1, so its bottom face lies on the ray at distance 1, yet it is not reported
// because the ray begins within it. The first hit is Below, whose top is at y = -4.
TEST_F(QueryTest, RayThatStartsInsideAColliderDoesNotSeeIt) {
  Box("Outer", {0, 0, 0}, {2, 2, 2});
  Box("Below", {0, -5, 0}, {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, -1, 0}, hit, 10.f));
  EXPECT_EQ(hit.gameObject()->name(), "Below");
}

// Three targets are stacked under a ray from y = 5: Other is met at 1.8, Zone at 3.5 and Ground at
// 5. The expected name is therefore the highest one that both the mask and the trigger option let
// through.
TEST_F(QueryTest, LayerMaskAndTriggerOptionChooseWhatARayHits) {
  Box("Ground", {0, -0.5f, 0}, {4, 1, 4}, CELL);
  GameObject* zone = Ball("Zone", {0, 1, 0}, 0.5f, false);
  zone->GetComponent<SphereCollider>()->SetIsTrigger(true);
  Ball("Other", {0, 3, 0}, 0.2f, false, CHARACTER);

  struct Case {
    int mask;
    QueryTriggerInteraction triggers;
    // Only UseGlobal rows depend on this. The Ignore rows set it to true and the first Collide row
    // sets it to false, to show that an explicit option overrides the global one.
    bool globalHitsTriggers;
    const char* expected;
  } cases[] = {
      {Bit(CELL), QueryTriggerInteraction::Ignore, true, "Ground"},
      {Bit(CELL) | Bit(0), QueryTriggerInteraction::Ignore, true, "Ground"},
      {Bit(CELL) | Bit(0), QueryTriggerInteraction::Collide, false, "Zone"},
      {Bit(CELL) | Bit(0), QueryTriggerInteraction::UseGlobal, true, "Zone"},
      {Bit(CELL) | Bit(0), QueryTriggerInteraction::UseGlobal, false, "Ground"},
      {Physics::ALL_LAYERS, QueryTriggerInteraction::Ignore, true, "Other"},
      {Bit(5), QueryTriggerInteraction::Collide, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << " triggers " << int(c.triggers));
    Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.f, c.mask, c.triggers);
    // Stops the test on a mismatch, so the name below is read only from a hit that was filled in.
    ASSERT_EQ(found, c.expected != nullptr);
    if (found) {
      EXPECT_EQ(hit.gameObject()->name(), c.expected);
    }
  }
}

TEST_F(QueryTest, RaycastNonAllocKeepsTheNearestHitsInOrder) {
  // Made out of order: distances 3, 1, 2 from the origin.
  Box("Three", {0, 0, 3.5f});
  Box("One", {0, 0, 1.5f});
  // A depth of 0.5 puts the near face at 2.5 - 0.25 = 2.25, which keeps it between One, ending at
  // 2, and Three, beginning at 3.
  Box("Two", {0, 0, 2.5f}, {1, 1, 0.5f});
  const Vector3 origin{0, 0, 0}, forward{0, 0, 1};

  std::array<RaycastHit, 5> many;
  ASSERT_EQ(Physics::RaycastNonAlloc(origin, forward, many, 20.f), 3);
  EXPECT_EQ(many[0].gameObject()->name(), "One");
  EXPECT_EQ(many[1].gameObject()->name(), "Two");
  EXPECT_EQ(many[2].gameObject()->name(), "Three");
  EXPECT_NEAR(many[1].distance, 2.25f, 1e-3f);

  // With a single slot the nearest hit must win, not whichever collider the search happens to meet
  // first.
  std::array<RaycastHit, 1> one;
  ASSERT_EQ(Physics::RaycastNonAlloc(origin, forward, one, 20.f), 1);
  EXPECT_EQ(one[0].gameObject()->name(), "One");
  std::array<RaycastHit, 2> two;
  // Here the length limits the result and not the buffer: the ray ends at 2.2, just short of Two
  // at 2.25, so one of the two slots stays unused.
  ASSERT_EQ(Physics::RaycastNonAlloc(origin, forward, two, 2.2f), 1);
}

TEST_F(QueryTest, SphereCastReportsOverlapsAtTheStartAtDistanceZero) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, CELL);
  // The capsule's surface begins at x = 2.5 - 0.3 = 2.2, so a sphere of radius 2 around the z axis
  // misses it and one of radius 3 overlaps it.
  GameObject* near = Capsule("Near", {2.5f, 0, 0}, 0.3f, 1.f, CHARACTER);
  GameObject* far = Capsule("Far", {0, 0, 7}, 0.3f, 1.f, CHARACTER);
  Steps(1);
  const Vector3 from{0, 0.5f, 0}, forward{0, 0, 1};

  // The bots' expanding search: a cast of no length is an overlap test.
  std::array<RaycastHit, 10> hits;
  EXPECT_EQ(Physics::SphereCastNonAlloc(from, 2.f, forward, hits, 0.f, Bit(CHARACTER)), 0);
  ASSERT_EQ(Physics::SphereCastNonAlloc(from, 3.f, forward, hits, 0.f, Bit(CHARACTER)), 1);
  EXPECT_EQ(hits[0].gameObject(), near);
  // A hit that overlaps at the start has distance exactly 0 and the reversed cast direction as its
  // normal. That is not the surface normal, which would point along -x here, so callers can't use
  // it to tell which way the surface faces.
  EXPECT_EQ(hits[0].distance, 0.f);
  EXPECT_EQ(hits[0].normal, -forward);
  ExpectNear(hits[0].point, {2.2f, 0.5f, 0}, 0.02f);
  ASSERT_EQ(Physics::SphereCastNonAlloc(from, 8.f, forward, hits, 0.f, Bit(CHARACTER)), 2);

  // Swept forward, the far one is met where the spheres touch: 7 - 0.3 - 1.
  ASSERT_EQ(Physics::SphereCastNonAlloc(from, 1.f, forward, hits, 20.f, Bit(CHARACTER)), 1);
  // Near stays out of this sweep because a sphere of radius 1 moving along z reaches only x = 1.
  EXPECT_EQ(hits[0].gameObject(), far);
  EXPECT_NEAR(hits[0].distance, 5.7f, 1e-3f);
  ExpectNear(hits[0].normal, {0, 0, -1});
  ExpectNear(hits[0].point, {0, 0.5f, 6.7f});

  RaycastHit down;
  ASSERT_TRUE(Physics::SphereCast({0, 3, 0}, 0.5f, {0, -1, 0}, down, 10.f, Bit(CELL)));
  // The distance is how far the sphere's centre travels, not how far away the contact is: from y =
  // 3 it stops at 0.5, one radius above the floor.
  EXPECT_NEAR(down.distance, 2.5f, 1e-3f);
  ExpectNear(down.normal, {0, 1, 0});
}

TEST_F(QueryTest, OverlapSphereTestsShapesNotBoundingBoxes) {
  Box("Box", {0, 0, 0});
  // The cube's corner is at 0.5 on each axis. From 0.85 it is 0.35 * sqrt(3) = 0.61 away, beyond
  // the radius of 0.5; from 0.75 it is 0.43 away, within it.
  std::array<Collider*, 4> found{};
  // Near the corner (0.5, 0.5, 0.5): the bounding boxes overlap, the shapes do not.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.85f, 0.85f, 0.85f}, 0.5f, found), 0);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.75f, 0.75f, 0.75f}, 0.5f, found), 1);
  EXPECT_EQ(found[0]->name(), "Box");
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 1.01f, 0}, 0.5f, found), 0);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0.99f, 0}, 0.5f, found), 1);
}

TEST_F(QueryTest, OverlapSphereFillsAtMostTheBufferWithDistinctColliders) {
  for (int i = 0; i < 6; ++i) Box("Cell", {float(i) - 2.5f, -0.5f, 0}, {1, 1, 1}, CELL);
  Box("Other", {0, 1, 0});
  GameObject* zone = Ball("Zone", {0, 0, 0}, 0.2f, false, CELL);
  // Zone shares the cells' layer, so only the trigger option decides between 6 and 7.
  zone->GetComponent<SphereCollider>()->SetIsTrigger(true);

  std::array<Collider*, 50> all{};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 10.f, all, Bit(CELL), QueryTriggerInteraction::Ignore), 6);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 10.f, all, Bit(CELL), QueryTriggerInteraction::Collide), 7);
  std::array<Collider*, 3> few{};
  ASSERT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 10.f, few, Bit(CELL)), 3);
  // Which three colliders fill a short buffer is left open; the rule is only that no collider
  // takes two slots.
  EXPECT_NE(few[0], few[1]);
  EXPECT_NE(few[1], few[2]);
  EXPECT_NE(few[0], few[2]);
  // The default mask and trigger option let everything in: six cells, Other and the trigger Zone.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 10.f).size(), 8u);
}

TEST_F(QueryTest, ColliderSizesFollowTheLossyScale) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* box = Box("Box", {0, 0, 0});
  // Passing false keeps the local scale of 1, so the parent doubles the box and its top rises from
  // 0.5 to 1.
  box->transform().SetParent(&parent->transform(), false);
  GameObject* ball = Ball("Ball", {10, 0, 0}, 0.5f, false);
  // A sphere can't be stretched on one axis, so the largest scale is used for the whole radius:
  // 0.5 * 3 = 1.5.
  ball->transform().SetLocalScale({1, 3, 1});
  Steps(1);  // the step notices the new scales

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.f));
  EXPECT_NEAR(hit.point.y, 1.f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit, 10.f));
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f) << "a sphere takes the largest axis";
}

TEST_F(QueryTest, QueriesSeeMovedTransformsAfterTheStepOrASync) {
  GameObject* box = Box("Box", {0, 0, 0});
  box->transform().SetPosition({5, 0, 0});
  // The transform has moved but the physics world still holds the old pose, so the new place looks
  // empty until the sync.
  EXPECT_FALSE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, 10.f));
  Physics::SyncTransforms();
  EXPECT_TRUE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, 10.f));

  // From here a query picks up moved transforms itself, so no sync call stands between the move
  // and the rays.
  Physics::SetAutoSyncTransforms(true);
  box->transform().SetPosition({-5, 0, 0});
  EXPECT_TRUE(Physics::Raycast({-5, 5, 0}, {0, -1, 0}, 10.f));
  EXPECT_FALSE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, 10.f));
}

TEST_F(QueryTest, BodyMovedThroughItsRigidbodyIsFoundThereAtOnce) {
  GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f);
  Steps(1);
  // Unlike a write to the transform, this reaches the physics world directly: the rays below find
  // the new place, and the old one empty, with no step or sync.
  ball->GetComponent<Rigidbody>()->SetPosition({20, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({20, 5, 0}, {0, -1, 0}, hit, 10.f));
  EXPECT_EQ(hit.gameObject(), ball);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.f));
}

TEST_F(QueryTest, DisabledColliderAndInactiveObjectAreOutOfTheWorldUntilBack) {
  GameObject* box = Box("Box", {0, 0, 0});
  auto* collider = box->GetComponent<BoxCollider>();
  // Both switches, on the collider and on the object, take effect for the very next query; no step
  // runs in this test.
  collider->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.f));
  collider->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.f));
  box->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.f));
  box->SetActive(true);
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.f));
}

TEST_F(QueryTest, BadQueryInputsFindNothing) {
  // The box spans -2 to 2 around the origin, so usable values would hit it and each 0 below comes
  // from the bad argument.
  Box("Box", {0, 0, 0}, {4, 4, 4});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::array<RaycastHit, 2> hits;
  std::array<Collider*, 2> found{};
  EXPECT_EQ(Physics::RaycastNonAlloc({nan, 5, 0}, {0, -1, 0}, hits), 0);
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 5, 0}, {0, 0, 0}, hits), 0);
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 5, 0}, {0, -1, 0}, std::span<RaycastHit>()), 0);
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 5, 0}, {0, -1, 0}, hits, -1.f), 0);
  EXPECT_EQ(Physics::SphereCastNonAlloc({0, 5, 0}, -1.f, {0, -1, 0}, hits), 0);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, nan}, 1.f, found), 0);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, nan, found), 0);
  // A cast with no limit still finds what lies ahead.
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 50, 0}, {0, -1, 0}, hits), 1);
}

}  // namespace

namespace {

// RayReaches stands in for Raycast on one collider: it must agree with whether Raycast reports
// that collider, for a compound body's parts, a lone box, a collider out of physics, and rays
// that graze a face where the broadphase turns them away.
TEST_F(QueryTest, RayReachesAgreesWithRaycastPerCollider) {
  GameObject* cell = Cell("Cell", 0.5f, 0.5f);
  GameObject* body = Box("Body", {4, 1, 0}, {1, 1, 1});
  // Kinematic, so the step below doesn't let the body fall away from the rays aimed at it.
  body->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* arm = body->AddComponent<BoxCollider>();  // a second part of the same body
  arm->SetSize({0.5f, 0.5f, 0.5f});
  arm->SetCenter({0, 0, 2});
  GameObject* off = Box("Off", {8, 0, 0});
  off->GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(1);
  const Collider* colliders[] = {cell->GetComponent<BoxCollider>(), body->GetComponent<BoxCollider>(), arm,
                                 off->GetComponent<BoxCollider>()};
  struct Ray {
    Vector3 origin, dir;
    float length;
  };
  const Ray rays[] = {
      {{-0.5f, 0.f, 0.5f}, {1, 0, 0}, 2.f},     // along the cell's top: the broadphase says no
      {{-0.5f, -0.01f, 0.5f}, {1, 0, 0}, 2.f},  // just below it
      {{0.5f, 2.f, 0.5f}, {0, -1, 0}, 2.f},     // onto the top, ending exactly there
      {{0.5f, 2.f, 0.5f}, {0, -1, 0}, 1.99f},   // short of it
      {{4.f, 5.f, 0.f}, {0, -1, 0}, 10.f},      // onto the body
      {{4.f, 5.f, 2.f}, {0, -1, 0}, 10.f},      // onto its child part
      {{4.f, 1.f, -3.f}, {0, 0, 1}, 10.f},      // through both parts
      {{4.f, 1.f, 0.f}, {0, 0, 1}, 10.f},       // from inside the body to the part
      {{8.f, 5.f, 0.f}, {0, -1, 0}, 10.f},      // onto the collider out of physics
      {{0.5f, 2.f, 0.5f}, {0, 0, 0}, 2.f},      // no direction
  };
  int reached = 0;
  for (const Ray& r : rays) {
    std::array<RaycastHit, 8> hits;
    // All layers and triggers are let in, and eight slots exceed the four colliders, so neither a
    // filter nor a full buffer can hide a hit from the comparison.
    const int n = Physics::RaycastNonAlloc(r.origin, r.dir, hits, r.length, ~0, QueryTriggerInteraction::Collide);
    for (const Collider* c : colliders) {
      bool reported = false;
      // Compares colliders and not game objects, since the body's box and its arm share one
      // object.
      for (int i = 0; i < n; ++i) reported |= hits[size_t(i)].collider == c;
      EXPECT_EQ(Physics::RayReaches(*c, r.origin, r.dir, r.length), reported)
          << c->name() << " from " << r.origin.x << " " << r.origin.y << " " << r.origin.z;
      reached += reported;
    }
  }
  // Guards against both sides agreeing on false throughout. By hand the rays give 7: two on the
  // cell, one on the body, one on the arm, two through both parts and one from inside the body.
  EXPECT_GE(reached, 6);
}

}  // namespace
