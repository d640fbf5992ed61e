/*
 * Steps small scenes and checks which collision and trigger callbacks arrive, how often and, in
 * places, in what order. Objects passed to Record add what they hear to the contacts list as text
 * such as "Ball hit Floor" or "Zone enter C", so one list shows both sides of a pair. Recording
 * comes before the steps or changes of interest, and contacts is cleared between phases that are
 * compared as a whole. Small components defined between the tests move, destroy or hide objects,
 * some from inside the callbacks themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "PhysicsFixture.h"

using namespace engine;
using hf_test::PhysicsFixture;

namespace {

class ContactTest : public PhysicsFixture {
 protected:
  // A fixed trigger box.
  GameObject* Zone(const std::string& name, Vector3 center, Vector3 size) {
    GameObject* go = Box(name, center, size);
    go->GetComponent<BoxCollider>()->SetIsTrigger(true);
    return go;
  }
  // A ball that floats where it is put and moves only when told.
  GameObject* Floater(const std::string& name, Vector3 center, float radius = 0.3f) {
    GameObject* go = Ball(name, center, radius);
    // Kinematic, so gravity and contacts do not move it.
    go->GetComponent<Rigidbody>()->SetIsKinematic(true);
    return go;
  }
};

// Moves its body by step on each fixed update. The tests count on 50 updates a second: at 0.1 a
// step, StepSeconds(1) covers 5 units.
struct Walker : Component {
  Vector3 step{0.1f, 0, 0};
  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody>();
    // The target starts from where the body is now, so a walker that was held back does not build
    // up a distance to catch up.
    rb->MovePosition(rb->position() + step);
  }
};

TEST_F(ContactTest, CollisionBeginsOnceOnBothSidesWhileTheContactLasts) {
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {4, 1, 4});
  GameObject* ball = Ball("Ball", {0, 2, 0});
  auto* ballLog = Record(ball);
  Record(floor);
  StepSeconds(3);  // lands, settles and falls asleep
  EXPECT_EQ(Count("Ball hit Floor"), 1);
  EXPECT_EQ(Count("Floor hit Ball"), 1);
  // One line for each side and nothing else: staying in contact, settling and sleeping must not
  // report again.
  EXPECT_EQ(contacts.size(), 2u);

  const Collision& c = ballLog->last;
  EXPECT_EQ(c.gameObject, floor);
  EXPECT_EQ(c.collider, floor->GetComponent<BoxCollider>());
  // The floor has a collider but no Rigidbody.
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_GE(c.contactCount, 1);
  EXPECT_NEAR(c.contacts[0].normal.y, 1.f, 1e-3f) << "pointing from the floor to the ball";
  EXPECT_NEAR(c.contacts[0].point.y, 0.f, 0.02f);
  EXPECT_EQ(c.contacts[0].thisCollider, ball->GetComponent<SphereCollider>());
  // This is the speed from before the contact stopped the ball; its velocity after three seconds
  // of settling would be close to 0.
  EXPECT_LT(c.relativeVelocity.y, -5.f) << "the ball was falling onto the floor";

  // Thrown up, it comes down again: a second contact.
  ball->GetComponent<Rigidbody>()->SetVelocity({0, 4, 0});
  StepSeconds(2);
  EXPECT_EQ(Count("Ball hit Floor"), 2);
  EXPECT_EQ(Count("Floor hit Ball"), 2);
}

TEST_F(ContactTest, CharactersPushingIntoEachOtherTouchOnce) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 4});
  GameObject* a = Capsule("A", {-1, 0, 0});
  GameObject* b = Capsule("B", {1, 0, 0});
  // Each could cover 100 * 0.05 = 5 units, far more than the 2 between them, so they must meet.
  a->AddComponent<Walker>()->step = {0.05f, 0, 0};
  b->AddComponent<Walker>()->step = {-0.05f, 0, 0};
  Record(a);
  Record(b);
  float closest = 10;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    const Vector3 d = b->transform().position() - a->transform().position();
    // Measured in the ground plane only, so a difference in height cannot hide one passing through
    // the other.
    closest = std::min(closest, glm::length(Vector2(d.x, d.z)));
  }
  EXPECT_EQ(Count("A hit B"), 1);
  EXPECT_EQ(Count("B hit A"), 1);
  EXPECT_EQ(Count("A hit Floor"), 1);
  // Head on they end up sliding round each other, never through.
  EXPECT_GT(closest, 0.55f);
}

TEST_F(ContactTest, TriggerReportsEnterAndExitOnceToBothSides) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 4});
  GameObject* zone = Zone("Zone", {0, 0.5f, 0}, {1, 1, 1});
  GameObject* c = Capsule("C", {-3, 0, 0});
  c->AddComponent<Walker>();
  Record(zone);
  Record(c);
  StepSeconds(1);  // 5 units: through the zone and out
  // The whole list is compared, so order counts too: the zone hears of each change before C does,
  // and C's contact with the floor adds a single line.
  EXPECT_EQ(contacts, (std::vector<std::string>{"C hit Floor", "Zone enter C", "C enter Zone", "Zone exit C",
                                                "C exit Zone"}));
  EXPECT_GT(c->transform().position().x, 1.f);
}

TEST_F(ContactTest, TriggerMeetsShapesNotTheirBounds) {
  GameObject* zone = Ball("Zone", {0, 0, 0}, 0.5f, false);
  zone->GetComponent<SphereCollider>()->SetIsTrigger(true);
  Record(zone);
  // The bounding boxes overlap, the spheres are 0.19 apart.
  GameObject* f = Floater("F", {0.7f, 0.7f, 0});
  Steps(3);
  EXPECT_TRUE(contacts.empty());
  // Now the centres are 0.707 apart, less than 0.5 + 0.3 = 0.8, so the spheres themselves overlap.
  f->GetComponent<Rigidbody>()->MovePosition({0.5f, 0.5f, 0});
  Steps(1);
  EXPECT_EQ(contacts, std::vector<std::string>{"Zone enter F"});
}

TEST_F(ContactTest, LeavingTheWorldEndsTriggerOverlapsAtOnce) {
  GameObject* zone = Zone("Zone", {0, 0, 0}, {2, 2, 2});
  GameObject* f = Floater("F", {0, 0, 0});
  Record(zone);
  Record(f);
  Steps(1);
  ASSERT_EQ(Count("Zone enter F"), 1);
  contacts.clear();

  struct Case {
    const char* what;
    std::function<void()> leave, back;
    // Only the side that stays is told: when F's collider or object goes, F hears nothing, and the
    // same holds for the zone.
    std::vector<std::string> heard;
  } cases[] = {
      {"collider disabled", [&] { f->GetComponent<SphereCollider>()->SetEnabled(false); },
       [&] { f->GetComponent<SphereCollider>()->SetEnabled(true); }, {"Zone exit F"}},
      {"body's object deactivated", [&] { f->SetActive(false); }, [&] { f->SetActive(true); }, {"Zone exit F"}},
      {"trigger's object deactivated", [&] { zone->SetActive(false); }, [&] { zone->SetActive(true); },
       {"F exit Zone"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.leave();
    EXPECT_EQ(contacts, c.heard) << "before any step";
    // Further steps must not report the same exit again.
    Steps(2);
    EXPECT_EQ(contacts, c.heard);
    contacts.clear();
    c.back();
    Steps(1);
    // Sorted because either side may be told first when the overlap begins again.
    std::sort(contacts.begin(), contacts.end());
    EXPECT_EQ(contacts, (std::vector<std::string>{"F enter Zone", "Zone enter F"}));
    contacts.clear();
  }

  Object::DestroyImmediate(f);
  // No step runs in between, so the exit has to be delivered from within the destroy call.
  EXPECT_EQ(contacts, std::vector<std::string>{"Zone exit F"});
}

// Destroys an object at once from inside a contact callback.
struct Destroyer : Component {
  // Serves for one collision only: once used it is null, and the next collision would destroy the
  // component's own object.
  GameObject* victim = nullptr;  // none: its own object
  void OnCollisionEnter(const Collision&) override {
    GameObject* target = victim ? victim : gameObject();
    victim = nullptr;  // before: destroying its own object frees this component too
    Object::DestroyImmediate(target);
  }
};

TEST_F(ContactTest, DestroyingObjectsInsideCallbacksIsSafe) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 4});
  GameObject* a = Ball("A", {-2, 0.55f, 0});
  GameObject* b = Ball("B", {0, 0.55f, 0});
  GameObject* c = Ball("C", {2, 0.55f, 0});
  a->AddComponent<Destroyer>()->victim = b;  // the other ball, whose contact is due in the same step
  c->AddComponent<Destroyer>();              // itself, before its recorder hears anything
  // Recorders are added after the destroyers, so on A and C the destroyer gets the callback first.
  Record(a);
  Record(b);
  Record(c);
  // These turn false once their objects are destroyed, while the plain pointers b and c must not
  // be used after the steps.
  Ref<GameObject> bRef(b), cRef(c);
  Steps(20);
  // B is destroyed before its own contact is delivered and C before its recorder's turn; A, which
  // destroyed something else, still gets its line.
  EXPECT_EQ(contacts, std::vector<std::string>{"A hit Floor"});
  EXPECT_FALSE(bRef);
  EXPECT_FALSE(cRef);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 4.f)) << "B is gone from the world";
  EXPECT_FALSE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, 4.f)) << "C is gone from the world";
}

// A pickup that hides itself when something enters it.
struct Pickup : Component {
  int taken = 0;
  void OnTriggerEnter(Collider*) override {
    ++taken;
    // Runs in the middle of delivery: the other side and the zone's later components may not have
    // been told yet.
    gameObject()->SetActive(false);
  }
};

TEST_F(ContactTest, TriggerThatHidesItselfOnEnterLeavesNoHalfPairs) {
  GameObject* zone = Zone("Zone", {0, 0, 0}, {1, 1, 1});
  auto* pickup = zone->AddComponent<Pickup>();
  // Added after Pickup, so the zone is already hidden when the recorder's turn comes; that is why
  // it must hear neither enter nor exit.
  Record(zone);
  GameObject* f = Floater("F", {3, 0, 0});
  Record(f);
  f->GetComponent<Rigidbody>()->MovePosition({0, 0, 0});
  Steps(2);
  EXPECT_EQ(pickup->taken, 1);
  // Whichever side is told first, no one is left believing it is inside: every enter heard has
  // its exit, and the hidden zone hears nothing after hiding.
  EXPECT_EQ(Count("F enter Zone"), Count("F exit Zone"));
  EXPECT_EQ(Count("Zone enter F"), 0);
  EXPECT_EQ(Count("Zone exit F"), 0);

  contacts.clear();
  zone->SetActive(true);
  // F has not moved from the origin, so the overlap counts as a new one only because the zone came
  // back.
  Steps(1);
  EXPECT_EQ(pickup->taken, 2) << "shown again, it is taken again";
}

TEST_F(ContactTest, TriggerOnABodyRidesAlongAndIgnoresItsOwnBody) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 4});
  Box("Post", {3, 1, 0}, {0.2f, 2, 0.2f});
  GameObject* c = Capsule("C", {0, 0, 0});
  auto* sense = c->AddComponent<SphereCollider>();
  sense->SetIsTrigger(true);
  sense->SetRadius(1);
  sense->SetCenter({0, 0.5f, 0});
  c->AddComponent<Walker>();
  Record(c);
  StepSeconds(0.6f);  // walks 3 units; the sensor reaches the post at x = 1.9
  EXPECT_EQ(sense->attachedRigidbody(), c->GetComponent<Rigidbody>());
  // Counted by name rather than as a whole list, since the sensor also dips into the floor: its
  // lowest point is 0.5 - 1 = -0.5.
  EXPECT_EQ(Count("C enter Post"), 1);
  EXPECT_EQ(Count("C enter C"), 0);
}

TEST_F(ContactTest, BodyWithTwoCollidersReportsWhichOneWasHit) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* go = GameObject::Create("Dumbbell");
  go->transform().SetPosition({0, 2, 0});
  // Without this the body would tip over until the smaller sphere touched the floor as well.
  go->AddComponent<Rigidbody>()->SetFreezeRotation(true);
  auto* left = go->AddComponent<SphereCollider>();
  left->SetCenter({-1, 0, 0});
  auto* right = go->AddComponent<SphereCollider>();
  right->SetCenter({1, 0, 0});
  right->SetRadius(0.25f);

  RaycastHit hit;
  // No step has run yet, so queries must see colliders as soon as they are added. The small
  // sphere's top is at 2 + 0.25, which gives the distance 5 - 2.25 = 2.75.
  ASSERT_TRUE(Physics::Raycast({1, 5, 0}, {0, -1, 0}, hit, 10.f));
  EXPECT_EQ(hit.collider, right);
  EXPECT_NEAR(hit.distance, 2.75f, 1e-4f);
  ASSERT_TRUE(Physics::Raycast({-1, 5, 0}, {0, -1, 0}, hit, 10.f));
  EXPECT_EQ(hit.collider, left);

  auto* log = Record(go);
  StepSeconds(2);
  // It rests on the bigger sphere's side: frozen rotation, both spheres at the same height, so
  // only the bigger one touches.
  EXPECT_EQ(Count("Dumbbell hit Floor"), 1);
  ASSERT_GE(log->last.contactCount, 1);
  EXPECT_EQ(log->last.contacts[0].thisCollider, left);
  // The height equals the left sphere's radius; the right one then hangs 0.5 - 0.25 = 0.25 above
  // the floor.
  EXPECT_NEAR(go->transform().position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, DisabledColliderLetsBodiesFallThroughUntilEnabled) {
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {4, 1, 4});
  GameObject* low = Box("Low", {0, -10.5f, 0}, {4, 1, 4});
  floor->GetComponent<BoxCollider>()->SetEnabled(false);
  GameObject* ball = Ball("Ball", {0, 1, 0});
  StepSeconds(1);
  EXPECT_LT(ball->transform().position().y, -0.5f);
  // Switched off and on while the ball is still falling, so the box has to be solid again after it
  // returns.
  low->SetActive(false);
  low->SetActive(true);
  StepSeconds(2);
  // The lower box has its top at -10.5 + 0.5 = -10, and the ball's centre rests 0.5 above that.
  EXPECT_NEAR(ball->transform().position().y, -9.5f, 0.02f) << "caught by the lower box";
}

}  // namespace
