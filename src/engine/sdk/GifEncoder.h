#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine::sdk {

// Writes frames of one size as an animated GIF with one palette for the whole animation, built
// by median cut from every `framesPerColorSample`-th frame. Runs anywhere (the recorder calls it
// on its worker thread); touches nothing but its arguments and the file.
class GifEncoder {
 public:
  struct Options {
    int FramesPerSecond = 12;
    int Repeat = 0;               // 0 loops for ever, N plays N + 1 times, -1 plays once
    int Quality = 100;            // 1..100: palette size from 16 to 256 colours
    int FramesPerColorSample = 12;
  };
  using Frames = std::vector<std::shared_ptr<const Image>>;

  // Writes through a temp file renamed over `path`; false with `error` set on any failure (no
  // frames, frames of different sizes, a file that cannot be written).
  static bool Write(const Frames& frames, const Options& options, const std::string& path, std::string& error);
};

}  // namespace engine::sdk
