#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/object/Ref.h"

namespace core {

// A replaced or stopped track on its way to silence; its object goes when the fade ends.
struct SMMusicFadingOut {
  std::string _name;  // left empty
  engine::Ref<engine::AudioSource> Source;
  float Timer = 0.f;  // real seconds since the fade began
  float FadingTime = 0.f;
  float StartVolume = 0.f;
};

}  // namespace core
