#include <gtest/gtest.h>

#include "CameraFixture.h"

namespace cameratest {
namespace {

using VirtualCameraTest = CameraFixture;

TEST_F(VirtualCameraTest, FollowKeepsTheOffsetAndLookAtFacesTheTarget) {
  GameObject* player = Target("Player", {3, 0, 4});
  VirtualCamera* v = View("Game", 10, {50, 50, 50});
  v->Follow = player;
  v->LookAt = player;
  v->FollowOffset = {0, 10, -8};
  Frames(1);
  // The first update jumps to the target: nothing to damp from yet.
  EXPECT_NEAR(glm::distance(Shown(), Vector3(3, 10, -4)), 0, 1e-4f);
  const Vector3 toPlayer = glm::normalize(Vector3(0, -10, 8));
  EXPECT_NEAR(glm::dot(camera->transform().forward(), toPlayer), 1, 1e-5f);
  // The view itself carries the pose, for anything that reads it.
  EXPECT_NEAR(glm::distance(v->transform().position(), Vector3(3, 10, -4)), 0, 1e-4f);

  // Rigid follow with no damping moves with the target in the same frame.
  v->Damping = Vector3{0.f};
  player->transform().SetPosition({-2, 1, 0});
  Frames(1);
  EXPECT_NEAR(glm::distance(Shown(), Vector3(-2, 11, -8)), 0, 1e-4f);
}

TEST_F(VirtualCameraTest, DampingClosesTheGapPerAxisAtAnyFrameRate) {
  struct Case {
    float dt;
  };
  for (Case c : {Case{1.f / 30}, Case{1.f / 64}, Case{1.f / 120}}) {
    SCOPED_TRACE(c.dt);
    World own;
    GameObject* brainObject = GameObject::Create("Main Camera");
    brainObject->AddComponent<CameraBrain>();
    GameObject* target = GameObject::Create("Target");
    auto* v = GameObject::Create("View")->AddComponent<VirtualCamera>();
    v->Follow = target;
    v->FollowOffset = Vector3{0.f};
    v->Damping = {0, 0.5f, 2};  // x rigid, y quick, z slow
    own.Tick(c.dt);

    target->transform().SetPosition({10, 10, 10});
    for (int i = 0, n = int(std::lround(0.5f / c.dt)); i < n; ++i) own.Tick(c.dt);
    const Vector3 p = brainObject->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.y, 9.9f, 0.01f);  // 99 % of the gap after its damping time, whatever the frame rate
    EXPECT_GT(p.z, 5);              // 2 s damping: about two thirds of the way after 0.5 s
    EXPECT_LT(p.z, 7.5f);
    for (int i = 0, n = int(std::lround(6.f / c.dt)); i < n; ++i) own.Tick(c.dt);
    EXPECT_NEAR(glm::distance(brainObject->transform().position(), Vector3(10)), 0, 1e-3f);
  }
}

TEST_F(VirtualCameraTest, LookAtDampingTurnsGraduallyAndSettlesOnTheTarget) {
  GameObject* target = Target("Target", {0, 0, 10});
  VirtualCamera* v = View("View", 10);
  v->LookAt = target;
  v->LookAtDamping = 1;
  Frames(1);
  target->transform().SetPosition({10, 0, 0});  // 90 degrees to the right
  Frames(8);
  const float partway = math::Angle(camera->transform().forward(), Vector3(1, 0, 0));
  EXPECT_GT(partway, 5);
  EXPECT_LT(partway, 85);
  Run(3);
  EXPECT_LT(math::Angle(camera->transform().forward(), Vector3(1, 0, 0)), 0.05f);
}

TEST_F(VirtualCameraTest, InvalidatedStateJumpsInsteadOfGliding) {
  GameObject* target = Target("Target", {0, 0, 0});
  VirtualCamera* v = View("View", 10);
  v->Follow = target;
  v->Damping = {2, 2, 2};
  Frames(2);
  target->transform().SetPosition({20, 0, 0});
  v->InvalidatePreviousState();
  Frames(1);
  EXPECT_NEAR(Shown().x, 20, 1e-4f);
}

TEST_F(VirtualCameraTest, AViewComingBackStartsWhereItBelongsNotWhereItWasLeft) {
  brain->DefaultBlend.style = CameraBlendStyle::Cut;
  GameObject* target = Target("Target", {0, 0, 0});
  VirtualCamera* v = View("Follower", 10);
  v->Follow = target;
  v->Damping = {2, 2, 2};
  VirtualCamera* away = View("Away", 5, {0, 0, -30});
  Frames(2);
  away->Priority = 20;
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), away);
  target->transform().SetPosition({40, 0, 0});
  Frames(10);  // the follower is not shown meanwhile, so nobody updates it
  away->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), v);
  EXPECT_NEAR(Shown().x, 40, 1e-4f);
}

TEST_F(VirtualCameraTest, DestroyedTargetsLeaveTheViewWhereItWas) {
  GameObject* target = Target("Target", {5, 0, 5});
  VirtualCamera* v = View("View", 10);
  v->Follow = target;
  v->LookAt = target;
  v->FollowOffset = {0, 4, -4};
  Frames(2);
  const Vector3 position = Shown();
  const Quaternion rotation = camera->transform().rotation();
  Object::Destroy(target);
  Frames(3);
  EXPECT_FALSE(v->Follow);
  EXPECT_NEAR(glm::distance(Shown(), position), 0, 1e-5f);
  EXPECT_LT(math::Angle(camera->transform().rotation(), rotation), 1e-3f);
}

}  // namespace
}  // namespace cameratest
