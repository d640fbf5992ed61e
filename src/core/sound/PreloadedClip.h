#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

namespace core {

// A clip kept in memory so its sound starts at once; `level` counts the loads still wanting it.
struct PreloadedClip {
  std::shared_ptr<engine::AudioClip> clip;
  int level = 1;
};

}  // namespace core
