/*
 * Plain string constants that give each tag one spelling: a mistyped constant name fails to
 * compile, whereas a mistyped literal would compile and simply not match. Two tags are equal only
 * by their text.
 */
#pragma once

namespace core {

// Object tags used by the scenes.
class Tags {
 public:
  static constexpr const char* UNTAGGED = "Untagged";
  static constexpr const char* RESPAWN = "Respawn";
  static constexpr const char* FINISH = "Finish";
  static constexpr const char* EDITOR_ONLY = "EditorOnly";
  static constexpr const char* MAIN_CAMERA = "MainCamera";
  static constexpr const char* PLAYER = "Player";
  static constexpr const char* GAME_CONTROLLER = "GameController";
  static constexpr const char* ENEMY = "Enemy";
  static constexpr const char* PUNCH_BOOSTER = "PunchBooster";
  static constexpr const char* JUMP_BOOSTER = "JumpBooster";
};

}  // namespace core
