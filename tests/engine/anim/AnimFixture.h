#pragma once
// Shared fixture of the animation tests: a world, a log recorder and humanoid rigs built in code
// with the shipped rig's proportions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanBone.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "support/LogCapture.h"

namespace animtest {

using namespace engine;

struct RestBone {
  HumanBone bone;
  HumanBone parent;  // Hips for the hips themselves: they hang under the rig object
  Vector3 position;
};

inline const std::vector<RestBone>& Skeleton() {
  using B = HumanBone;
  static const std::vector<RestBone> bones = {
      {B::Hips, B::Hips, {0, 0.95f, 0}},
      {B::Spine, B::Hips, {0, 0.1f, 0}},
      {B::Chest, B::Spine, {0, 0.22f, 0}},
      {B::Neck, B::Chest, {0, 0.2f, 0}},
      {B::Head, B::Neck, {0, 0.08f, 0}},
      {B::LeftUpperArm, B::Chest, {-0.21f, 0.15f, 0}},
      {B::LeftLowerArm, B::LeftUpperArm, {0, -0.29f, 0}},
      {B::LeftHand, B::LeftLowerArm, {0, -0.27f, 0}},
      {B::RightUpperArm, B::Chest, {0.21f, 0.15f, 0}},
      {B::RightLowerArm, B::RightUpperArm, {0, -0.29f, 0}},
      {B::RightHand, B::RightLowerArm, {0, -0.27f, 0}},
      {B::LeftUpperLeg, B::Hips, {-0.1f, -0.05f, 0}},
      {B::LeftLowerLeg, B::LeftUpperLeg, {0, -0.42f, 0}},
      {B::LeftFoot, B::LeftLowerLeg, {0, -0.4f, 0}},
      {B::RightUpperLeg, B::Hips, {0.1f, -0.05f, 0}},
      {B::RightLowerLeg, B::RightUpperLeg, {0, -0.42f, 0}},
      {B::RightFoot, B::RightLowerLeg, {0, -0.4f, 0}},
  };
  return bones;
}

inline void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class AnimFixture : public testing::Test {
 protected:
  static constexpr float kDt = 1.f / 64.f;

  // A rig object with the bones under it (minus `skip`), without an Animator yet. `restTurn`
  // gives each bone a rest rotation of its own while keeping every joint where it was, as
  // rigs exported with odd bone axes have.
  GameObject* BuildBones(std::initializer_list<HumanBone> skip = {},
                         std::function<Quaternion(HumanBone)> restTurn = {}) {
    GameObject* rig = GameObject::Create("Rig");
    std::vector<Transform*> made(HUMAN_BONE_COUNT, nullptr);
    for (const RestBone& rest : Skeleton()) {
      if (std::find(skip.begin(), skip.end(), rest.bone) != skip.end()) continue;
      Transform* parent = rest.bone == HumanBone::Hips ? &rig->transform() : made[size_t(rest.parent)];
      if (!parent) parent = &rig->transform();
      // World-space joint position in the plain layout, then placed under the (turned) parent.
      Vector3 world = rest.position;
      for (HumanBone p = rest.parent; rest.bone != HumanBone::Hips;) {
        const RestBone& ps = Skeleton()[size_t(p)];
        world += ps.position;
        if (p == HumanBone::Hips) break;
        p = ps.parent;
      }
      Transform& t = GameObject::Create(std::string(BoneName(rest.bone)), parent)->transform();
      t.SetPosition(rig->transform().TransformPoint(world));
      if (restTurn) t.SetRotation(rig->transform().rotation() * restTurn(rest.bone));
      made[size_t(rest.bone)] = &t;
    }
    return rig;
  }

  Animator* BuildRig(std::initializer_list<HumanBone> skip = {}, std::function<Quaternion(HumanBone)> restTurn = {}) {
    return BuildBones(skip, std::move(restTurn))->AddComponent<Animator>();
  }

  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) world.Tick(dt);
  }
  void Run(float seconds) { Frames(int(std::lround(seconds / kDt))); }

  // Joint position relative to the rig object, for comparing rigs placed differently.
  static Vector3 JointInRig(Animator& a, HumanBone bone) {
    return a.transform().InverseTransformPoint(a.GetBoneTransform(bone)->position());
  }

  World world;
  testsupport::LogCapture log;
};

}  // namespace animtest
