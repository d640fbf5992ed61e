/*
 * Chooses the state from one frame of inputs as a chain of early returns, first match winning, and
 * keeps nothing between calls.
 */
#include "engine/anim/AnimatorState.h"

#include <array>

namespace engine {

std::string_view StateName(AnimatorState state) {
  static constexpr std::array<std::string_view, 6> NAMES = {"Idle", "Walk", "Jump", "Fall", "Climb", "Dance"};
  return NAMES[size_t(state)];
}

AnimatorState NextState(const AnimatorInputs& in, AnimatorState current, float secondsInState) {
  if (in.dancing) return AnimatorState::Dance;
  if (in.climbing) return AnimatorState::Climb;
  if (in.jumpTriggered) return AnimatorState::Jump;
  if (current == AnimatorState::Jump && secondsInState < JUMP_TIME) return AnimatorState::Jump;
  // Off the ground for 0.05 s is still short of FALL_DELAY, so walking or idle shows.
  if (!in.grounded && in.airborneSeconds >= FALL_DELAY) return AnimatorState::Fall;
  return in.walking ? AnimatorState::Walk : AnimatorState::Idle;
}

}  // namespace engine
