/*
 * Mixes two poses by slerping each bone's rotation and moving the hips offset in a straight line.
 */
#include "engine/anim/HumanPose.h"

namespace engine {

HumanPose HumanPose::Blend(const HumanPose& from, const HumanPose& to, float t) {
  // A t outside 0 to 1 gives an end pose unchanged, so nothing is extrapolated.
  if (t <= 0) return from;
  if (t >= 1) return to;
  HumanPose out;
  for (size_t i = 0; i < HUMAN_BONE_COUNT; ++i) out.rotations[i] = glm::slerp(from.rotations[i], to.rotations[i], t);
  out.hipsOffset = from.hipsOffset + (to.hipsOffset - from.hipsOffset) * t;
  return out;
}

}  // namespace engine
