#pragma once
#include <array>

#include "engine/anim/HumanBone.h"
#include "engine/math/Math.h"

namespace engine {

// A pose as offsets from the rig's rest pose: one rotation per bone, in the rig's own axes
// (x right, y up, z forward, whatever the bones' own axes are), and a shift of the hips.
struct HumanPose {
  std::array<Quaternion, HUMAN_BONE_COUNT> rotations;
  Vector3 hipsOffset{0.f};

  HumanPose() { rotations.fill(math::kIdentity); }

  Quaternion& operator[](HumanBone bone) { return rotations[size_t(bone)]; }
  const Quaternion& operator[](HumanBone bone) const { return rotations[size_t(bone)]; }

  // `from` at t = 0, `to` at t = 1; rotations along the shorter arc.
  static HumanPose Blend(const HumanPose& from, const HumanPose& to, float t);
};

}  // namespace engine
