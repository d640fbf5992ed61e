#pragma once

namespace core {

// Music track names, under "SoundManager/Music/". The main track is empty: nothing plays by that name.
struct MusicType {
  static constexpr const char* Main = "";
  static constexpr const char* Menu = "MenuLoop";
  static constexpr const char* Match = "MatchLoop";
};

}  // namespace core
