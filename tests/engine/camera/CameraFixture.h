#pragma once
// A world with a real camera carrying a brain, and verbs to place views and targets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"

namespace cameratest {

using namespace engine;

class CameraFixture : public testing::Test {
 public:  // the verbs are used from tables of cases too
  static constexpr float kDt = 1.f / 64.f;

  void SetUp() override {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag(Camera::MAIN_CAMERA_TAG);
    camera = go->AddComponent<Camera>();
    brain = go->AddComponent<CameraBrain>();
  }

  // A still view at `position` looking along +Z.
  VirtualCamera* View(const std::string& name, int priority, const Vector3& position = Vector3{0.f}, float fov = 60) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    auto* v = go->AddComponent<VirtualCamera>();
    v->Priority = priority;
    v->FieldOfView = fov;
    return v;
  }
  GameObject* Target(const std::string& name, const Vector3& position) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    return go;
  }

  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) world.Tick(dt);
  }
  void Run(float seconds, float dt = kDt) { Frames(int(std::lround(seconds / dt)), dt); }

  Vector3 Shown() const { return camera->transform().position(); }

  World world;
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

}  // namespace cameratest
