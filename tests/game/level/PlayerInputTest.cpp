/*
 * Feeds pointer presses, drags and lifts to a joystick and checks the direction it gives, then
 * follows that direction into the character's move, the autopilot and the ring on screen. An event
 * is only queued at first and takes effect when the world steps, so the press, drag and lift
 * helpers each queue one and then run one frame. Input and the autopilot switch are global, so the
 * fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "game/level/CharacterFixture.h"
#include "game/level/Joystick.h"
#include "game/level/PlayerAutopilot.h"
#include "game/level/UserController.h"
#include "game/ui/JoystickView.h"
#include "engine/ui/RectTransform.h"

namespace playerinputtest {

using namespace engine;
using game::Character;
using game::Joystick;
using hf_test::CharacterFixture;

class PlayerInputTest : public CharacterFixture {
 protected:
  // Reset comes before the attach, so that this world starts without pointer state from an earlier
  // test.
  PlayerInputTest() {
    Input::Reset();
    Input::AttachTo(world);
  }
  // The autopilot switch is static: left on by one test, it would steer the player in the next.
  ~PlayerInputTest() override {
    Input::Reset();
    game::PlayerAutopilot::SetEnabled(false);
  }

  // A joystick whose base is 200 px wide with a ring of 0.5: 100 px at scale 1.
  Joystick* MakeJoystick(bool fixed = false) {
    // The root's name matters: a UserController finds its joystick under it.
    GameObject* root = GameObject::Create("Joystick");
    auto* j = root->AddComponent<Joystick>();
    j->center = GameObject::Create("Center", &root->transform());
    j->knob = GameObject::Create("Knob", &root->transform());
    j->centerWidth = 200;
    j->range = 0.5f;
    j->fixedJoystick = fixed;
    return j;
  }
  void Press(Vector2 p) {
    Input::QueuePointerButton(true, p);
    Steps(1);
  }
  void Drag(Vector2 p) {
    Input::QueuePointerMove(p);
    Steps(1);
  }
  // Releases at the pointer's last position, so that lifting adds no movement of its own.
  void Lift() {
    Input::QueuePointerButton(false, Input::pointerPosition());
    Steps(1);
  }
};

TEST_F(PlayerInputTest, PressingWithoutMovingLeavesTheDirectionZero) {
  Joystick* j = MakeJoystick();
  Press({300, 400});
  EXPECT_EQ(j->CenterPosition(), Vector2(300, 400));
  EXPECT_EQ(j->KnobPosition(), Vector2(300, 400));
  EXPECT_EQ(j->direction, Vector2(0, 0));
  Steps(3);  // held still
  EXPECT_EQ(j->direction, Vector2(0, 0));
}

TEST_F(PlayerInputTest, AnyOffsetAboveTheThresholdGivesAUnitDirection) {
  Joystick* j = MakeJoystick();
  // A hair's breadth, a point inside the 100 px ring and one far outside it: the length of the
  // drag must not show in the direction. (30, 40) is 50 px long and gives (0.6, 0.8).
  for (Vector2 offset : {Vector2(0.001f, 0), Vector2(30, 40), Vector2(-500, 0)}) {
    Press({300, 400});
    Drag(Vector2(300, 400) + offset);
    EXPECT_NEAR(glm::length(j->direction), 1.f, 1e-5f);
    // Between two unit vectors a dot product of 1 means the same heading.
    EXPECT_NEAR(glm::dot(j->direction, glm::normalize(offset)), 1.f, 1e-5f);
    Lift();
    EXPECT_EQ(j->direction, Vector2(0, 0));
  }
}

// A slow frame can bring a lift and a new touch together. The finger's state at the end of the
// frame decides: up means no direction, and a fresh touch starts from none.
TEST_F(PlayerInputTest, ALiftAndATouchInOneSlowFrameLeaveNoDirectionBehind) {
  struct Case {
    const char* name;
    bool downAtEnd;  // lift, touch (and stay down); otherwise lift, touch, lift
  } cases[] = {{"quick tap after a drag", false}, {"touch again after a drag", true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Joystick* j = MakeJoystick();
    Press({300, 400});
    Drag({360, 400});
    ASSERT_EQ(j->direction, Vector2(1, 0));
    Input::QueuePointerButton(false, {360, 400});
    Input::QueuePointerButton(true, {200, 300});
    if (!k.downAtEnd) Input::QueuePointerButton(false, {200, 300});
    // All events queued above land in this single frame.
    Steps(1);
    EXPECT_EQ(j->direction, Vector2(0, 0));
    Steps(3);  // and no later frame brings the old one back
    EXPECT_EQ(j->direction, Vector2(0, 0));
    if (k.downAtEnd) Lift();
    // The world outlives the case, so this joystick is switched off before the next case makes its
    // own.
    j->gameObject()->SetActive(false);
  }
}

TEST_F(PlayerInputTest, DraggingFarOutKeepsTheKnobOnTheRingAndOnlyAFloatingBaseFollows) {
  for (bool fixed : {false, true}) {
    SCOPED_TRACE(fixed);
    World local;
    local.SetDrawEnabled(false);
    Input::AttachTo(local);
    Joystick* j = MakeJoystick(fixed);
    Press({300, 400});
    const Vector2 finger{600, 400};  // three ring radii to the right
    Drag(finger);
    // One more frame with the finger at rest; the checks look at where base and knob have settled.
    Steps(1);
    EXPECT_NEAR(glm::length(j->KnobPosition() - j->CenterPosition()), 100.f, 1e-3f) << "on the ring";
    EXPECT_EQ(j->direction, Vector2(1, 0));
    if (fixed) {
      EXPECT_EQ(j->CenterPosition(), Vector2(300, 400));
    } else {
      EXPECT_EQ(j->KnobPosition(), finger) << "under the finger again";
      // The base stops one ring radius short of the finger: 600 - 100 = 500. A fixed base stays at
      // 300.
      EXPECT_EQ(j->CenterPosition(), Vector2(500, 400)) << "the base trails behind";
    }
    Lift();
  }
}

TEST_F(PlayerInputTest, RingScalesWithTheCanvas) {
  // The ring is 200 x 0.5 x 2 = 200 px here. The drag goes 300 px, so the knob is held at the
  // ring, and the fixed base can't follow and hide that.
  Joystick* j = MakeJoystick(true);
  j->canvasScaleFactor = 2;
  Press({300, 400});
  Drag({300, 700});
  EXPECT_NEAR(glm::length(j->KnobPosition() - j->CenterPosition()), 200.f, 1e-3f);
}

TEST_F(PlayerInputTest, ControllerMapsScreenRightAndUpToWorldXAndZAndStopsWhenDisabled) {
  Floor(-10, 10, -10, 10);
  // Made before the controller, which is expected to have found it as soon as it is added.
  Joystick* j = MakeJoystick();
  Character* c = SpawnCharacter({0, 0, 0});
  auto* controller = c->gameObject()->AddComponent<game::UserController>();
  ASSERT_EQ(controller->Joystick.Get(), j) << "found under the root \"Joystick\"";
  struct Case {
    Vector2 drag;
    Vector3 move;
  } cases[] = {{{50, 0}, {1, 0, 0}}, {{0, 50}, {0, 0, 1}}, {{-50, 0}, {-1, 0, 0}}};
  for (const Case& k : cases) {
    Press({300, 400});
    Drag(Vector2(300, 400) + k.drag);
    // An extra frame, so that the result doesn't depend on whether joystick or controller updates
    // first.
    Steps(1);
    EXPECT_NEAR(glm::length(c->moveDirection - k.move), 0.f, 1e-5f);
    Lift();
    Steps(1);
    EXPECT_EQ(c->moveDirection, Vector3(0.f)) << "released";
  }
  Press({300, 400});
  Drag({350, 400});
  Steps(1);
  // The finger is still down and no frame runs before the check: disabling must clear the move by
  // itself.
  controller->SetEnabled(false);
  EXPECT_EQ(c->moveDirection, Vector3(0.f));
}

TEST_F(PlayerInputTest, AutopilotChasesWhileCarryingAndFleesTheCarrierOtherwise) {
  Floor(-10, 10, -10, 10);
  game::PlayerAutopilot::SetEnabled(true);
  Joystick* j = MakeJoystick();
  Character* player = SpawnCharacter({0, 0, 0}, {0, 0, 1}, "Player");
  player->gameObject()->AddComponent<game::UserController>();
  Character* bot = SpawnCharacter({4, 0, 0}, {0, 0, 1}, "Bot");
  // About 11.3 units from the player against the bot's 4, so the chase below has a nearer and a
  // farther target to tell apart.
  Character* far = SpawnCharacter({-8, 0, 8}, {0, 0, 1}, "Far");
  (void)far;
  GameObject* bomb = GameObject::Create("Bomb");

  bot->AttachObject(bomb, false);
  Steps(1);
  EXPECT_NEAR(glm::dot(player->moveDirection, Vector3(-1, 0, 0)), 1.f, 1e-4f) << "away from the carrier";
  EXPECT_EQ(j->direction, Vector2(player->moveDirection.x, player->moveDirection.z)) << "through the joystick";

  // The bomb leaves the bot before the player takes it; from then on the player is the one who
  // chases.
  bot->DeattachObject();
  player->AttachObject(bomb, false);
  Steps(1);
  EXPECT_NEAR(glm::dot(player->moveDirection, Vector3(1, 0, 0)), 1.f, 1e-4f) << "toward the nearest";
}

TEST_F(PlayerInputTest, AutopilotTurnsAwayFromADropAlsoInMidJump) {
  for (float height : {0.f, 3.5f}) {
    SCOPED_TRACE(height);
    World local;
    local.SetDrawEnabled(false);
    Floor(-10, 1, -10, 10);
    game::PlayerAutopilot::SetEnabled(true);
    Character* player = SpawnCharacter({0, height, 0}, {0, 0, 1}, "Player");
    // Without gravity the player stays at 3.5 for the probed frame instead of starting to fall.
    player->rigidbody()->SetUseGravity(false);
    player->gameObject()->AddComponent<game::UserController>();
    Character* bot = SpawnCharacter({-3, 0, 0}, {0, 0, 1}, "Bot");
    bot->AttachObject(GameObject::Create("Bomb"), false);
    Steps(1);
    const Vector3 heading = player->moveDirection;
    EXPECT_NEAR(glm::length(heading), 1.f, 1e-4f);
    // Straight away is +x, off the floor's edge at x = 1: it keeps floor three units ahead.
    EXPECT_LT(heading.x * 3.f, 1.f);
    EXPECT_GE(heading.x, 0.f) << "not toward the carrier";
  }
}

// The ring shows under the finger only while it steers someone: a finger still down when the
// player wins (controller disabled) or dies (character gone) leaves no ring under the result.
TEST_F(PlayerInputTest, TheRingHidesOnceNoCharacterIsSteeredWhileTheFingerStaysDown) {
  Floor(-10, 10, -10, 10);
  Joystick* j = MakeJoystick();
  auto* view = j->gameObject()->AddComponent<game::JoystickView>();
  view->Source = j;
  view->Base = GameObject::Create("Base", &j->transform())->AddComponent<engine::ui::RectTransform>();
  view->Knob = GameObject::Create("Knob", &j->transform())->AddComponent<engine::ui::RectTransform>();
  // Base and knob must both be active for the ring to count as shown.
  auto shown = [&] { return view->Base->gameObject()->activeSelf() && view->Knob->gameObject()->activeSelf(); };
  Character* c = SpawnCharacter({0, 0, 0});
  auto* controller = c->gameObject()->AddComponent<game::UserController>();
  Press({300, 400});
  Drag({340, 400});
  EXPECT_TRUE(shown());
  controller->SetEnabled(false);  // a win
  // Each change is followed by a drag, which keeps the finger down and gives the view a frame to
  // react.
  Drag({350, 400});
  EXPECT_FALSE(shown());
  controller->SetEnabled(true);
  Drag({360, 400});
  EXPECT_TRUE(shown());
  engine::Object::Destroy(c->gameObject());  // a death
  // Destroy is not immediate, so frames pass before the view is asked about a character that is
  // gone.
  Steps(2);
  Drag({370, 400});
  EXPECT_FALSE(shown());
  Lift();
  EXPECT_FALSE(shown());
}

}  // namespace playerinputtest
