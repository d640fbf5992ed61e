#pragma once
#include <string_view>

namespace engine {

// The states of the humanoid controller, one procedural clip each.
enum class AnimatorState { Idle, Walk, Jump, Fall, Climb, Dance };

std::string_view StateName(AnimatorState state);

// What the controller's parameters say this frame, plus the timers the choice needs.
struct AnimatorInputs {
  bool jumpTriggered = false;  // the "IsJumping" trigger is set
  bool walking = false;        // "IsWalking"
  bool grounded = true;        // "IsGrounded"
  bool dancing = false;        // "IsDancing"
  bool climbing = false;       // "IsClimbing"
  float airborneSeconds = 0;   // how long "IsGrounded" has been false
};

// Seconds the jump clip plays before the controller moves on to falling or landing.
inline constexpr float JUMP_TIME = 0.35f;
// A character must be off the ground this long before it falls; steps and seams of the floor
// drop the ground probe for a frame or two.
inline constexpr float FALL_DELAY = 0.1f;

// The state to show, by priority: dancing, climbing, a fresh jump, a jump still playing,
// falling, walking, idle. A set jump trigger always answers Jump (it restarts a running jump).
AnimatorState NextState(const AnimatorInputs& in, AnimatorState current, float secondsInState);

}  // namespace engine
