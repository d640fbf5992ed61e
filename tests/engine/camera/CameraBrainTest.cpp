/*
 * Checks how the brain picks one live virtual camera by priority and moves the real camera from
 * the old view to the new one. Tests place virtual cameras, change priorities or enable states,
 * then advance frames and compare the view that is shown. A change of choice raises an event,
 * whose listeners may change priorities again, and starts either a cut or a blend that runs over
 * the following frames. The frame that switches still shows the old view, so counts such as 33
 * frames mean one for the switch and 32 for half a second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "CameraFixture.h"

namespace cameratest {
namespace {

class CameraBrainTest : public CameraFixture {
 protected:
  // Records every change of the live camera as (incoming, outgoing).
  void Record() {
    // Changes before this call are not recorded, so it has to run before the first frame if the
    // first activation is to be seen.
    brain->CameraActivated.Subscribe([this](VirtualCamera* in, VirtualCamera* out) { changes.push_back({in, out}); });
  }
  // Positions shown each frame until the brain stops blending (at most `limit` frames).
  std::vector<Vector3> FramesUntilBlendEnds(int limit = 1000) {
    // The frame runs before the check, so the last entry is the first view shown after the blend
    // is over. A blend that never ends gives a full list of `limit` entries instead of a hang.
    std::vector<Vector3> shown;
    for (int i = 0; i < limit; ++i) {
      Frames(1);
      shown.push_back(Shown());
      if (!brain->IsBlending()) break;
    }
    return shown;
  }
  std::vector<std::pair<VirtualCamera*, VirtualCamera*>> changes;
};

TEST_F(CameraBrainTest, LiveCameraIsTheHighestPriorityAmongEnabledOnesTiesToTheLastEnabled) {
  struct Case {
    const char* name;
    std::function<VirtualCamera*(CameraBrainTest&)> arrange;  // answers the camera that should be live
  };
  const std::vector<Case> cases = {
      {"higher priority wins",
       [](CameraBrainTest& t) {
         t.View("A", 10);
         return t.View("B", 20);
       }},
      {"tie goes to the one enabled last",
       [](CameraBrainTest& t) {
         t.View("A", 20);
         return t.View("B", 20);
       }},
      {"re-enabling makes it the most recent",
       [](CameraBrainTest& t) {
         VirtualCamera* a = t.View("A", 20);
         t.View("B", 20);
         // Switching off and on moves A behind B in the order of enabling, which decides a tie at
         // 20.
         a->SetEnabled(false);
         a->SetEnabled(true);
         return a;
       }},
      {"a disabled camera is not live",
       [](CameraBrainTest& t) {
         t.View("A", 30)->SetEnabled(false);
         return t.View("B", 5);
       }},
      {"a camera on an inactive object is not live",
       [](CameraBrainTest& t) {
         t.View("A", 30)->gameObject()->SetActive(false);
         return t.View("B", 5);
       }},
      {"negative priorities still count",
       [](CameraBrainTest& t) {
         t.View("A", -5);
         return t.View("B", -1);
       }},
      {"nothing enabled, nothing live", [](CameraBrainTest&) { return nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A world for each case keeps the cameras of one case from competing in the next. The
    // fixture's camera and brain pointers are moved to the new objects, and this world is ticked
    // directly.
    World own;
    GameObject* go = GameObject::Create("Main Camera");
    camera = go->AddComponent<Camera>();
    brain = go->AddComponent<CameraBrain>();
    VirtualCamera* expected = c.arrange(*this);
    own.Tick(kDt);
    EXPECT_EQ(brain->ActiveVirtualCamera(), expected);
  }
}

TEST_F(CameraBrainTest, FirstViewIsACutThenChangesGlideContinuouslyAndEndOnTheNewView) {
  brain->DefaultBlend = {CameraBlendStyle::EaseInOut, 1.f};
  VirtualCamera* a = View("A", 10, {0, 0, 0}, 40);
  VirtualCamera* b = View("B", 5, {10, 0, 0}, 80);
  Frames(1);
  EXPECT_FALSE(brain->IsBlending());  // nothing was shown before: no glide in from nowhere
  EXPECT_EQ(Shown(), Vector3(0));
  EXPECT_EQ(camera->fieldOfView, 40);

  b->Priority = 20;
  Frames(1);
  ASSERT_TRUE(brain->IsBlending());
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  EXPECT_EQ(brain->ActiveBlend()->From(), a);
  EXPECT_EQ(brain->ActiveBlend()->Duration(), 1.f);
  EXPECT_NEAR(Shown().x, 0, 1e-5f);  // the switch frame still shows the old view

  std::vector<Vector3> shown = FramesUntilBlendEnds();
  // Half way through an ease in-out is half way there, field of view included.
  ASSERT_GE(shown.size(), 32u);
  // The switch frame is not in the list, so index 31 is the 32nd step of 1/64 s, which is 0.5 s
  // into the blend. The size check above guards this index.
  EXPECT_NEAR(shown[31].x, 5, 0.05f);
  float previous = 0;
  for (const Vector3& p : shown) {
    EXPECT_GE(p.x, previous);              // never backwards
    // The way is 10 units in one second and the slope is bounded by 3, so a frame of 1/64 s may
    // move the view by about 0.47 units at most. A jump anywhere in the blend would exceed that.
    EXPECT_LE(p.x - previous, 10 * 3 * kDt);  // never faster than the ease's steepest slope
    previous = p.x;
  }
  EXPECT_EQ(shown.size(), 64u);  // done after exactly its time
  EXPECT_EQ(brain->ActiveBlend(), nullptr);
  // Compared exactly and not nearly: when the blend has ended, the view must be B's own, with no
  // rounding left from mixing.
  EXPECT_EQ(Shown(), Vector3(10, 0, 0));
  EXPECT_EQ(camera->fieldOfView, 80);
}

TEST_F(CameraBrainTest, FieldOfViewAndRotationBlendWithThePosition) {
  brain->DefaultBlend = {CameraBlendStyle::Linear, 1.f};
  View("A", 10, {0, 0, 0}, 40);
  VirtualCamera* b = View("B", 5, {0, 0, 0}, 80);
  b->transform().SetEulerAngles({0, 90, 0});
  Frames(1);
  b->Priority = 20;
  Frames(33);  // the switch frame plus half a second
  // Both cameras stand at the same place, so only the lens and the rotation change. Half of a
  // linear blend gives (40 + 80) / 2 = 60 and half of 90 degrees.
  EXPECT_NEAR(camera->fieldOfView, 60, 0.01f);
  EXPECT_NEAR(camera->transform().eulerAngles().y, 45, 0.05f);
}

TEST_F(CameraBrainTest, InterruptedBlendGlidesOnFromWhereItWas) {
  brain->DefaultBlend = {CameraBlendStyle::Linear, 1.f};
  View("A", 10, {0, 0, 0});
  VirtualCamera* b = View("B", 5, {10, 0, 0});
  VirtualCamera* c = View("C", 1, {0, 10, 0});
  Frames(1);
  b->Priority = 20;
  Frames(33);
  const Vector3 midway = Shown();
  ASSERT_NEAR(midway.x, 5, 0.01f);

  c->Priority = 30;
  Frames(1);
  EXPECT_NEAR(glm::distance(Shown(), midway), 0, 1e-4f);  // no jump at the interruption
  // At this moment the view is a mix of A and B and belongs to neither, so the new blend starts
  // from a stored copy of what was shown.
  EXPECT_EQ(brain->ActiveBlend()->From(), nullptr);      // from the frozen view, not from a camera
  Vector3 last = Shown();
  for (const Vector3& p : FramesUntilBlendEnds()) {
    // From (5, 0, 0) to (0, 10, 0) is about 11.2 units in one second at even speed, so each step
    // stays just under 12 * kDt.
    EXPECT_LT(glm::distance(p, last), 12 * kDt);
    last = p;
  }
  EXPECT_EQ(Shown(), Vector3(0, 10, 0));
}

TEST_F(CameraBrainTest, CutStylesJumpInTheSameFrame) {
  // Two ways to ask for a cut: the Cut style, whose duration of 2 is ignored, and a glide with no
  // duration, which must not divide by zero.
  for (CameraBlendDefinition blend : {CameraBlendDefinition{CameraBlendStyle::Cut, 2.f},
                                      CameraBlendDefinition{CameraBlendStyle::EaseInOut, 0.f}}) {
    brain->DefaultBlend = blend;
    VirtualCamera* a = View("A", 10, {0, 0, 0});
    VirtualCamera* b = View("B", 5, {10, 0, 0});
    Frames(1);
    b->Priority = 20;
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Shown(), Vector3(10, 0, 0));
    // Destroyed at once and not at the end of a frame, or the old B with priority 20 would win
    // over the cameras of the next round.
    Object::DestroyImmediate(a->gameObject());
    Object::DestroyImmediate(b->gameObject());
  }
}

TEST_F(CameraBrainTest, ActivationEventReportsEachChangeOnce) {
  Record();
  VirtualCamera* a = View("A", 10);
  VirtualCamera* b = View("B", 5);
  Frames(2);
  b->Priority = 20;
  Frames(2);
  b->Priority = 20;  // the same selection again
  Frames(2);
  ASSERT_EQ(changes.size(), 2u);
  // The first activation has no outgoing camera, so listeners must expect null there.
  EXPECT_EQ(changes[0], std::make_pair(a, static_cast<VirtualCamera*>(nullptr)));
  EXPECT_EQ(changes[1], std::make_pair(b, a));
}

TEST_F(CameraBrainTest, PrioritiesChangedByTheEventTakeEffectBeforeAnythingIsShown) {
  // As a scene starts: the listener re-applies its own choice when the brain first goes live.
  VirtualCamera* designerTop = View("DesignerTop", 50, {0, 0, 0});
  VirtualCamera* menu = View("Menu", 10, {0, 5, 0});
  // The event fires again when the menu goes live, but the listener then sets the same values, so
  // the choice settles. All of it happens inside one update, before the view is written.
  brain->CameraActivated.Subscribe([&](VirtualCamera*, VirtualCamera*) {
    designerTop->Priority = 0;
    menu->Priority = 100;
  });
  brain->ManualUpdate();
  EXPECT_EQ(brain->ActiveVirtualCamera(), menu);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(Shown(), Vector3(0, 5, 0));
}

TEST_F(CameraBrainTest, ListenersHandingTheChoiceBackAndForthDoNotHangTheFrame) {
  VirtualCamera* a = View("A", 10);
  VirtualCamera* b = View("B", 10);
  // This one never settles. B wins the tie at 10 as the last enabled, so A rises to 11 and wins;
  // then B rises to 11 and wins the tie again. The brain has to limit how often it chooses anew
  // within one update, and the test passes by coming back with some camera live.
  brain->CameraActivated.Subscribe([&](VirtualCamera* in, VirtualCamera*) {
    (in == a ? b : a)->Priority += 1;  // always hands the lead to the other one
  });
  brain->ManualUpdate();
  EXPECT_NE(brain->ActiveVirtualCamera(), nullptr);
}

TEST_F(CameraBrainTest, DisabledBrainStandsStillUntilUpdatedByHand) {
  View("A", 10, {3, 0, 0});
  brain->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(Shown(), Vector3(0));
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  // An update by hand works on a disabled brain: being disabled only stops the updates that come
  // with each frame.
  brain->ManualUpdate();
  EXPECT_EQ(Shown(), Vector3(3, 0, 0));
}

TEST_F(CameraBrainTest, LosingTheLiveCameraGlidesFromTheLastViewToTheNextOne) {
  brain->DefaultBlend = {CameraBlendStyle::Linear, 1.f};
  VirtualCamera* a = View("A", 10, {4, 0, 0});
  View("B", 5, {0, 0, 0});
  Frames(1);
  Object::Destroy(a->gameObject());
  Frames(2);  // destroyed at the end of the first frame
  EXPECT_TRUE(brain->IsBlending());
  // The outgoing camera no longer exists, so the glide must start from the last view shown. One
  // step is 4 / 64 = 0.0625 units, so a view above 3.8 is at most three steps on its way, while a
  // cut would show 0.
  EXPECT_GT(Shown().x, 3.8f);
  FramesUntilBlendEnds();
  EXPECT_EQ(Shown(), Vector3(0));
}

TEST_F(CameraBrainTest, WithNoCameraLeftTheLastViewStays) {
  VirtualCamera* a = View("A", 10, {4, 2, 0});
  Frames(1);
  a->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  // With nothing to follow, the brain leaves the real camera where it was and does not reset it to
  // the origin.
  EXPECT_EQ(Shown(), Vector3(4, 2, 0));
}

}  // namespace
}  // namespace cameratest
