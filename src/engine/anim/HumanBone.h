#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// Bones of the humanoid rig, found by these exact object names under an Animator.
enum class HumanBone {
  Hips,
  Spine,
  Chest,
  Neck,
  Head,
  LeftUpperArm,
  LeftLowerArm,
  LeftHand,
  RightUpperArm,
  RightLowerArm,
  RightHand,
  LeftUpperLeg,
  LeftLowerLeg,
  LeftFoot,
  RightUpperLeg,
  RightLowerLeg,
  RightFoot,
};

inline constexpr size_t HUMAN_BONE_COUNT = size_t(HumanBone::RightFoot) + 1;

// The object name of a bone ("LeftUpperArm").
std::string_view BoneName(HumanBone bone);
// The bone an object name stands for; none for any other name.
std::optional<HumanBone> BoneFromName(std::string_view name);

}  // namespace engine
