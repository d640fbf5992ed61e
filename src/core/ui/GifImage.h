#pragma once
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/sdk/GifRecorder.h"
#include "engine/ui/Image.h"

namespace core {

// An image element that plays a sequence of frames (a replay's preview) on game time.
class GifImage : public engine::ui::Image {
 public:
  std::vector<std::shared_ptr<const engine::Texture>> Frames;
  int FramesPerSecond = 30;

  // Frames from a recorder's buffer (copied into textures).
  void SetFrames(const engine::sdk::GifRecorder::Frames& frames);
  // ⌊game time × FramesPerSecond⌋ modulo the frame count; -1 without frames.
  int CurrentFrameIndex() const;

  void Update() override;

 private:
  int _shown = -1;
};

}  // namespace core
