#pragma once

namespace core {

// Sound names every game on this frame plays.
struct SoundType {
  static constexpr const char* ButtonClick = "ButtonClick";  // every window button
};

}  // namespace core
