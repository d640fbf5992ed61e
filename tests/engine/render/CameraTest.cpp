#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(720, 1280); }

  Camera* MakeCamera(const std::string& name, const char* tag = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (tag) go->SetTag(tag);
    return go->AddComponent<Camera>();
  }

  World world;
};

TEST_F(CameraTest, ScreenPointsFollowTheWorldAxes) {
  Camera* cam = MakeCamera("Cam");
  cam->transform().SetPosition({0, 0, -10});
  // Straight ahead (+Z) is the screen centre at its distance; +X is right, +Y is up.
  const Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 360, 1e-3f);
  EXPECT_NEAR(centre.y, 640, 1e-3f);
  EXPECT_NEAR(centre.z, 10, 1e-4f);
  EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 360);
  EXPECT_GT(cam->WorldToScreenPoint({0, 1, 0}).y, 640);
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -20}).z, 0);  // behind
}

TEST_F(CameraTest, VerticalFieldOfViewSpansTheScreenHeight) {
  Camera* cam = MakeCamera("Cam");
  cam->fieldOfView = 60;
  // A point 30 degrees above the axis sits on the top edge; the width follows the aspect.
  const float up = std::tan(30 * math::DEG2RAD) * 10;
  EXPECT_NEAR(cam->WorldToScreenPoint({0, up, 10}).y, 1280, 0.05f);
  EXPECT_NEAR(cam->WorldToScreenPoint({up * 720.f / 1280.f, 0, 10}).x, 720, 0.05f);
}

TEST_F(CameraTest, TiltedCameraLooksDownItsForwardAxis) {
  Camera* cam = MakeCamera("Cam");
  cam->transform().SetPosition({0, 15, -13});
  cam->transform().SetEulerAngles({50, 0, 0});
  const Vector3 f = cam->transform().forward();
  EXPECT_LT(f.y, 0);  // positive pitch looks down
  const Vector3 ahead = cam->WorldToScreenPoint(cam->transform().position() + f * 7.f);
  EXPECT_NEAR(ahead.x, 360, 1e-2f);
  EXPECT_NEAR(ahead.y, 640, 1e-2f);
  EXPECT_NEAR(ahead.z, 7, 1e-3f);
  // The far side of the ground is higher on screen than the near side.
  EXPECT_GT(cam->WorldToScreenPoint({0, 0, 5}).y, cam->WorldToScreenPoint({0, 0, -5}).y);
}

TEST_F(CameraTest, ScaleOnTheCameraObjectDoesNotWarpTheView) {
  Camera* cam = MakeCamera("Cam");
  cam->transform().SetPosition({0, 0, -10});
  const Vector3 before = cam->WorldToScreenPoint({1, 1, 0});
  cam->transform().SetLocalScale({3, 0.5f, 2});
  const Vector3 after = cam->WorldToScreenPoint({1, 1, 0});
  EXPECT_NEAR(before.x, after.x, 1e-3f);
  EXPECT_NEAR(before.y, after.y, 1e-3f);
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledTaggedOneElseTheFirstEnabled) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera("First");
  Camera* second = MakeCamera("Second");
  EXPECT_EQ(Camera::main(), first);

  Camera* tagged = MakeCamera("Tagged", Camera::MAIN_CAMERA_TAG);
  Camera* taggedToo = MakeCamera("TaggedToo", Camera::MAIN_CAMERA_TAG);
  EXPECT_EQ(Camera::main(), tagged);

  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), taggedToo);
  taggedToo->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), first);

  Object::DestroyImmediate(first->gameObject());
  EXPECT_EQ(Camera::main(), second);
  tagged->SetEnabled(true);  // enabled again: still the first tagged one enabled
  EXPECT_EQ(Camera::main(), tagged);
}

}  // namespace
