#pragma once

namespace game {

// What a path follower does once it is past the last corner.
enum class CharacterPathMoverStrategyOnPathComplete {
  MoveToTarget = 0,  // steer straight at the target point
  Stop = 1,          // stand still
};

}  // namespace game
