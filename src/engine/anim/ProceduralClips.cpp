/*
 * Computes a full pose from a state and the seconds spent in it, with no memory between calls.
 * Looping clips turn the time into a phase and build their swings from its sine and cosine; the
 * jump eases in once and holds. Each clip starts from an identity pose, so bones it does not set
 * stay at rest. Limb angles pass through SetMirrored, which takes both sides in the left limb's
 * sense.
 */
#include "engine/anim/ProceduralClips.h"

#include <cmath>

namespace engine {

namespace {

using B = HumanBone;

constexpr float TAU = 2.f * math::PI;

// Phase in radians of a loop with the given period.
float Phase(float seconds, float period) { return TAU * std::fmod(seconds, period) / period; }

void Set(HumanPose& p, HumanBone bone, float x, float y = 0, float z = 0) { p[bone] = math::Euler(x, y, z); }

// The right limb as the mirror image of the left one's angles.
void SetMirrored(HumanPose& p, HumanBone left, HumanBone right, float lx, float ly, float lz, float rx, float ry,
                 float rz) {
  Set(p, left, lx, ly, lz);
  // y and z change sign across the body and x does not: an arm z of -6 for both sides reaches the
  // right arm as 6, so both move outward.
  Set(p, right, rx, -ry, -rz);
}

HumanPose Idle(float t) {
  const float s = std::sin(Phase(t, 2.6f));  // breathing
  HumanPose p;
  Set(p, B::Spine, 2 + 1.5f * s);
  Set(p, B::Chest, 1.f * s);
  Set(p, B::Head, -1.5f * s);
  SetMirrored(p, B::LeftUpperArm, B::RightUpperArm, 0, 0, -6 - 2 * s, 0, 0, -6 - 2 * s);
  SetMirrored(p, B::LeftLowerArm, B::RightLowerArm, -10, 0, 0, -10, 0, 0);
  // Lowers the hips by 0.01 at s = -1 and by nothing at s = 1, so they do not rise above rest.
  p.hipsOffset = {0, -0.005f * (1 - s), 0};
  return p;
}

HumanPose Walk(float t) {
  const float phi = Phase(t, 0.55f);
  const float s = std::sin(phi), c = std::cos(phi);
  HumanPose p;
  Set(p, B::Hips, 0, -5 * s, 0);
  Set(p, B::Spine, 8, 6 * s, 0);
  Set(p, B::Head, -4);
  // Thighs swing opposite each other; a knee bends while its leg swings forward.
  SetMirrored(p, B::LeftUpperLeg, B::RightUpperLeg, -30 * s, 0, 0, 30 * s, 0, 0);
  // The left thigh is at -30 * s, so it moves forward while c is positive; its knee then bends
  // from 10 up to 60, and the right knee takes the other half.
  SetMirrored(p, B::LeftLowerLeg, B::RightLowerLeg, 10 + 50 * std::max(0.f, c), 0, 0, 10 + 50 * std::max(0.f, -c), 0, 0);
  SetMirrored(p, B::LeftFoot, B::RightFoot, -10 * std::max(0.f, c), 0, 0, -10 * std::max(0.f, -c), 0, 0);
  // Arms swing against the legs, elbows bent.
  SetMirrored(p, B::LeftUpperArm, B::RightUpperArm, 35 * s, 0, -8, -35 * s, 0, -8);
  SetMirrored(p, B::LeftLowerArm, B::RightLowerArm, -35 - 10 * std::fabs(s), 0, 0, -35 - 10 * std::fabs(s), 0, 0);
  // Doubling the phase gives two bobs per cycle: 0.025 as the legs pass each other, -0.045 when
  // they are furthest apart.
  p.hipsOffset = {0, 0.035f * std::cos(2 * phi) - 0.01f, 0};
  return p;
}

HumanPose Jump(float t) {
  const float e = math::Clamp01(t / 0.15f);  // into the tuck, then hold it
  // Smoothstep, which starts and ends with zero slope: t = 0.075 gives e = 0.5 and k = 0.5.
  const float k = e * e * (3 - 2 * e);
  HumanPose p;
  Set(p, B::Spine, 10 * k);
  Set(p, B::Head, -8 * k);
  SetMirrored(p, B::LeftUpperArm, B::RightUpperArm, -120 * k, 0, -25 * k, -120 * k, 0, -25 * k);
  SetMirrored(p, B::LeftLowerArm, B::RightLowerArm, -20 * k, 0, 0, -20 * k, 0, 0);
  SetMirrored(p, B::LeftUpperLeg, B::RightUpperLeg, -45 * k, 0, 0, -35 * k, 0, 0);
  SetMirrored(p, B::LeftLowerLeg, B::RightLowerLeg, 70 * k, 0, 0, 60 * k, 0, 0);
  return p;
}

HumanPose Fall(float t) {
  const float phi = Phase(t, 0.5f);
  const float s = std::sin(phi), c = std::cos(phi);
  HumanPose p;
  Set(p, B::Spine, -5);
  Set(p, B::Head, -10);
  // Arms up and out, flailing out of step with each other; legs pedal.
  SetMirrored(p, B::LeftUpperArm, B::RightUpperArm, -20 + 10 * c, 0, -110 - 15 * s, -20 - 10 * c, 0, -110 + 15 * s);
  SetMirrored(p, B::LeftLowerArm, B::RightLowerArm, -25, 0, 0, -25, 0, 0);
  SetMirrored(p, B::LeftUpperLeg, B::RightUpperLeg, -20 + 15 * s, 0, 0, -20 - 15 * s, 0, 0);
  // The knees use the cosine, a quarter cycle off the thighs' sine, which turns the swing into
  // pedalling.
  SetMirrored(p, B::LeftLowerLeg, B::RightLowerLeg, 35 + 15 * c, 0, 0, 35 - 15 * c, 0, 0);
  return p;
}

HumanPose Climb(float t) {
  const float phi = Phase(t, 0.75f);  // one hand over the other per climb
  const float s = std::sin(phi);
  HumanPose p;
  Set(p, B::Spine, 15);
  Set(p, B::Head, -15);
  SetMirrored(p, B::LeftUpperArm, B::RightUpperArm, -150 + 25 * s, 0, -10, -150 - 25 * s, 0, -10);
  SetMirrored(p, B::LeftLowerArm, B::RightLowerArm, -30 + 20 * s, 0, 0, -30 - 20 * s, 0, 0);
  // Each leg lifts in the half cycle in which the arm on its side reaches higher: at s = -1 the
  // left arm is at -175 and the left thigh at -50.
  SetMirrored(p, B::LeftUpperLeg, B::RightUpperLeg, -50 * std::max(0.f, -s), 0, 0, -50 * std::max(0.f, s), 0, 0);
  SetMirrored(p, B::LeftLowerLeg, B::RightLowerLeg, 70 * std::max(0.f, -s), 0, 0, 70 * std::max(0.f, s), 0, 0);
  return p;
}

HumanPose Dance(float t) {
  const float phi = Phase(t, 0.8f);
  const float s = std::sin(phi), s2 = std::sin(2 * phi);
  HumanPose p;
  Set(p, B::Spine, 0, 0, 8 * s);
  Set(p, B::Chest, 0, 0, -5 * s);
  Set(p, B::Head, 5 * s2, 15 * s, 0);
  // Both arms wave overhead, half a beat apart; knees bounce on every beat.
  SetMirrored(p, B::LeftUpperArm, B::RightUpperArm, 0, 0, -140 - 20 * s2, 0, 0, -140 + 20 * s2);
  SetMirrored(p, B::LeftLowerArm, B::RightLowerArm, -20 * s, 0, -20, 20 * s, 0, -20);
  // The square is never negative and peaks four times per loop, so the knees bend one way only,
  // and the hips sink by up to 0.04 in time with them.
  SetMirrored(p, B::LeftUpperLeg, B::RightUpperLeg, -15 * s2 * s2, 0, 0, -15 * s2 * s2, 0, 0);
  SetMirrored(p, B::LeftLowerLeg, B::RightLowerLeg, 30 * s2 * s2, 0, 0, 30 * s2 * s2, 0, 0);
  p.hipsOffset = {0.06f * s, -0.04f * s2 * s2, 0};
  return p;
}

}  // namespace

HumanPose EvaluateClip(AnimatorState state, float seconds) {
  switch (state) {
    case AnimatorState::Walk: return Walk(seconds);
    case AnimatorState::Jump: return Jump(seconds);
    case AnimatorState::Fall: return Fall(seconds);
    case AnimatorState::Climb: return Climb(seconds);
    case AnimatorState::Dance: return Dance(seconds);
    case AnimatorState::Idle: break;
  }
  return Idle(seconds);
}

}  // namespace engine
