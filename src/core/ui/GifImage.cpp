/*
 * Turns recorded frames into textures and swaps the image's texture when the game clock reaches
 * another frame index.
 */
#include "core/ui/GifImage.h"

#include <cmath>

#include "engine/time/Time.h"

namespace core {

void GifImage::SetFrames(const engine::sdk::GifRecorder::Frames& frames) {
  Frames.clear();
  for (const auto& frame : frames)
    if (frame) Frames.push_back(std::make_shared<engine::Texture>(*frame, engine::FilterMode::Bilinear, engine::WrapMode::Clamp));
  // No real index equals -1, so the next Update applies the new frames even at an unchanged index.
  _shown = -1;
}

int GifImage::CurrentFrameIndex() const {
  if (Frames.empty()) return -1;
  const double frame = std::floor(engine::Time::time() * double(FramesPerSecond));
  const long long n = static_cast<long long>(Frames.size());
  // The added n keeps negative times in range: with 4 frames, -1 becomes 3.
  return int(((static_cast<long long>(frame) % n) + n) % n);
}

void GifImage::Update() {
  const int index = CurrentFrameIndex();
  if (index < 0 || index == _shown) return;
  _shown = index;
  SetTexture(Frames[size_t(index)]);
}

}  // namespace core
