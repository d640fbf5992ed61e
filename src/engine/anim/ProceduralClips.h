#pragma once
#include "engine/anim/AnimatorState.h"
#include "engine/anim/HumanPose.h"

namespace engine {

// The humanoid clips, written as code: each is a pose as a function of the seconds spent in
// its state. Looping clips (idle, walk, fall, climb, dance) repeat with their own period; the
// jump settles into its tuck and holds it.
//
// Angles are in the rig's axes with the designer data's Euler order: a negative x swings a
// hanging limb forward, a negative z raises the left arm sideways. Right limbs mirror the left.
HumanPose EvaluateClip(AnimatorState state, float seconds);

}  // namespace engine
