#pragma once

namespace core {

// Music track names; this game plays none, so the main track is empty.
struct MusicType {
  static constexpr const char* Main = "";
};

}  // namespace core
