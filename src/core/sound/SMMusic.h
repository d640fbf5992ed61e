#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/object/Ref.h"

namespace core {

// The current music track, fading in until Timer reaches FadingTime.
struct SMMusic {
  std::string _name;  // left empty; the manager keeps the track's name itself
  engine::Ref<engine::AudioSource> Source;
  float Timer = 0.f;  // real seconds since the fade began
  float FadingTime = 0.f;
  float TargetVolume = 0.f;
  bool FadingIn = false;
};

}  // namespace core
