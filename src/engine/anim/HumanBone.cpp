/*
 * Maps bones to object names and back through one table, by index one way and by linear,
 * case-sensitive search the other.
 */
#include "engine/anim/HumanBone.h"

#include <array>

namespace engine {

namespace {
// Same order as HumanBone; a name left out would still compile, but shift the later ones.
constexpr std::array<std::string_view, HUMAN_BONE_COUNT> NAMES = {
    "Hips",          "Spine",         "Chest",        "Neck",         "Head",         "LeftUpperArm",
    "LeftLowerArm",  "LeftHand",      "RightUpperArm", "RightLowerArm", "RightHand",    "LeftUpperLeg",
    "LeftLowerLeg",  "LeftFoot",      "RightUpperLeg", "RightLowerLeg", "RightFoot",
};
}  // namespace

std::string_view BoneName(HumanBone bone) { return NAMES[size_t(bone)]; }

std::optional<HumanBone> BoneFromName(std::string_view name) {
  for (size_t i = 0; i < NAMES.size(); ++i)
    if (NAMES[i] == name) return HumanBone(i);
  return std::nullopt;
}

}  // namespace engine
